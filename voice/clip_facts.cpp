/*
 * Turns a 16-bit mono WAV file into float samples and measures a clip's length, loudness, quiet
 * ends and pitch. ReadWav loads the whole file and hands it to a chunk parser, which either fills
 * the clip or gives a reason for refusing it. MeasureClip works on the samples alone: RMS windows
 * turned into decibels find the ends, and overlapping frames go through autocorrelation, whose
 * pitches are then summed up by percentiles. No state is kept between calls.
 */
#include "voice/clip_facts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace voice {
namespace {

// Reads from the highest byte down, so bytes 00 C0 give 0xC000. The caller must have checked that
// `size` bytes exist at `at`.
uint32_t Little(const std::string& bytes, size_t at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
  }
  return value;
}

bool Fail(std::string* why, const char* reason) {
  if (why) *why = reason;
  return false;
}

// Finds the "fmt " and "data" chunks of a RIFF WAVE file.
bool ParseWav(const std::string& bytes, Clip& clip, std::string* why) {
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
    return Fail(why, "not a RIFF WAVE file");
  }
  bool have_format = false;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    std::string id = bytes.substr(at, 4);
    size_t size = Little(bytes, at + 4, 4);
    size_t body = at + 8;
    // The loop condition keeps body within the file, so this subtraction cannot wrap; adding size
    // to body first could overflow where size_t is 32 bits.
    if (size > bytes.size() - body) return Fail(why, "a chunk runs past the end of the file");
    if (id == "fmt ") {
      if (size < 16) return Fail(why, "a short format chunk");
      uint32_t format = Little(bytes, body, 2);
      uint32_t channels = Little(bytes, body + 2, 2);
      uint32_t bits = Little(bytes, body + 14, 2);
      // 0xFFFE, the extensible form, with PCM inside it, is PCM too.
      if (format != 1 && format != 0xFFFE) return Fail(why, "not PCM");
      if (channels != 1) return Fail(why, "not mono");
      if (bits != 16) return Fail(why, "not 16-bit");
      clip.sample_rate = static_cast<int>(Little(bytes, body + 4, 4));
      have_format = true;
    } else if (id == "data") {
      if (!have_format) return Fail(why, "data before the format chunk");
      // An odd last byte is dropped, as it makes no whole sample.
      clip.samples.resize(size / 2);
      for (size_t i = 0; i < clip.samples.size(); ++i) {
        // The cast restores the sign: 0xC000 becomes -16384, which scales to -0.5.
        auto value = static_cast<int16_t>(Little(bytes, body + 2 * i, 2));
        clip.samples[i] = static_cast<float>(value) / 32768.0f;
      }
      return true;
    }
    // RIFF pads odd chunks to an even length: a 5-byte body moves on by 6.
    at = body + size + (size & 1);
  }
  return Fail(why, "no data chunk");
}

// The floor at -120 dB keeps digital silence away from log10(0). An amplitude of 0.5 gives about
// -6.02.
double Decibels(double amplitude) { return amplitude > 1e-6 ? 20 * std::log10(amplitude) : -120; }

double Rms(const float* samples, size_t count) {
  double sum = 0;
  for (size_t i = 0; i < count; ++i) sum += double(samples[i]) * samples[i];
  return count ? std::sqrt(sum / double(count)) : 0;
}

// The pitch of one frame by normalised autocorrelation, or 0 where the
// frame has none (unvoiced, or too weak a period). Of the lags near the
// best, the shortest wins, so that a period's double is not taken for it.
double FramePitch(const float* frame, size_t length, int rate) {
  constexpr double kLowestHz = 70, kHighestHz = 600, kVoiced = 0.6;
  auto shortest = static_cast<size_t>(rate / kHighestHz);
  // Half a frame at most, so that every scored lag still compares at least about half the samples.
  // At 22050 Hz the lags run from 36 to 315.
  auto longest = std::min(static_cast<size_t>(rate / kLowestHz), length / 2);
  std::vector<double> score(longest + 2, 0);
  double energy = 0;
  for (size_t i = 0; i < length; ++i) energy += double(frame[i]) * frame[i];
  if (energy <= 0) return 0;
  double best = 0;
  for (size_t lag = shortest; lag <= longest + 1; ++lag) {
    double sum = 0, head = 0, tail = 0;
    for (size_t i = 0; i + lag < length; ++i) {
      sum += double(frame[i]) * frame[i + lag];
      head += double(frame[i]) * frame[i];
      tail += double(frame[i + lag]) * frame[i + lag];
    }
    // Dividing by the energy of both overlapping parts keeps long lags, which sum fewer products,
    // comparable with short ones.
    score[lag] = head > 0 && tail > 0 ? sum / std::sqrt(head * tail) : 0;
    // The lag after the longest is scored only to serve as a right-hand neighbour below.
    if (lag <= longest) best = std::max(best, score[lag]);
  }
  if (best < kVoiced) return 0;
  for (size_t lag = shortest + 1; lag <= longest; ++lag) {
    bool peak = score[lag] >= score[lag - 1] && score[lag] >= score[lag + 1];
    // Scanning upwards returns the first strong peak: at 220.5 Hz and a rate of 22050, lags 100
    // and 200 score nearly alike, and 100 wins.
    if (!peak || score[lag] < 0.9 * best) continue;
    // A parabola through the peak and its neighbours places it between lags.
    double left = score[lag - 1], mid = score[lag], right = score[lag + 1];
    double bend = left - 2 * mid + right;
    // Scores 0.8, 1.0, 0.9 give a bend of -0.3 and a shift of about +0.17, towards the higher
    // neighbour.
    double shift = bend != 0 ? 0.5 * (left - right) / bend : 0;
    return rate / (double(lag) + shift);
  }
  return 0;
}

// Takes the nearest rank, without interpolating: of 11 values, share 0.9 picks index 9. The vector
// is a copy because nth_element reorders it.
double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  auto at = static_cast<size_t>(share * double(values.size() - 1) + 0.5);
  std::nth_element(values.begin(), values.begin() + static_cast<long>(at), values.end());
  return values[at];
}

}  // namespace

std::optional<Clip> ReadWav(const std::string& path, std::string* why) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    if (why) *why = "cannot be read";
    return std::nullopt;
  }
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  Clip clip;
  if (!ParseWav(bytes, clip, why)) return std::nullopt;
  return clip;
}

ClipFacts MeasureClip(const Clip& clip) {
  ClipFacts facts;
  const size_t count = clip.samples.size();
  if (clip.sample_rate <= 0 || count == 0) return facts;
  const double rate = clip.sample_rate;
  facts.seconds = double(count) / rate;
  facts.rms_db = Decibels(Rms(clip.samples.data(), count));
  float peak = 0;
  for (float s : clip.samples) peak = std::max(peak, std::fabs(s));
  facts.peak_db = Decibels(peak);

  // The ends: before the first and after the last 10 ms louder than a level.
  const auto step = static_cast<size_t>(rate / 100);
  const auto ends = [&](double db, double& lead_ms, double& tail_ms) {
    size_t first = count, last = 0;
    for (size_t at = 0; at + step <= count; at += step) {
      if (Decibels(Rms(&clip.samples[at], step)) > db) {
        first = std::min(first, at);
        last = at + step;
      }
    }
    // No window was loud enough, so both ends report the whole clip.
    if (first == count) {
      lead_ms = tail_ms = facts.seconds * 1000;
    } else {
      lead_ms = double(first) * 1000 / rate;
      // Samples left over after the last whole window count towards the tail.
      tail_ms = double(count - last) * 1000 / rate;
    }
  };
  ends(kQuietDb, facts.lead_ms, facts.tail_ms);
  ends(kSilentDb, facts.silent_lead_ms, facts.silent_tail_ms);

  // The pitch: 40 ms frames every 10 ms, those within 30 dB of the peak.
  const auto frame = static_cast<size_t>(rate * 0.04);
  std::vector<double> pitches;
  size_t frames = 0;
  for (size_t at = 0; at + frame <= count; at += step) {
    ++frames;
    if (Decibels(Rms(&clip.samples[at], frame)) < facts.peak_db - 30) continue;
    double hz = FramePitch(&clip.samples[at], frame, clip.sample_rate);
    if (hz > 0) pitches.push_back(hz);
  }
  // Frames skipped as too quiet still count in the divisor, so pauses lower the share.
  if (frames) facts.voiced_share = double(pitches.size()) / double(frames);
  if (!pitches.empty()) {
    facts.median_hz = Percentile(pitches, 0.5);
    facts.low_hz = Percentile(pitches, 0.1);
    facts.high_hz = Percentile(pitches, 0.9);
    // Twelve semitones to a doubling: 214 to 373 Hz is about 9.6.
    facts.range_semitones = 12 * std::log2(facts.high_hz / facts.low_hz);
  }
  return facts;
}

}  // namespace voice
