// The six parts of the body in palette order; digit key k names part k.
#pragma once

#include <cstdint>

enum class BodyPart : uint8_t { Legs = 1, Hands = 2, Trunk = 3, Head = 4, Feet = 5, Arms = 6 };

inline constexpr int kBodyPartCount = 6;

inline BodyPart BodyPartNumbered(int k) { return static_cast<BodyPart>(k); }
inline int PartNumber(BodyPart part) { return static_cast<int>(part); }
