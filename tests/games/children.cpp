/*
 * Turns what the game has recorded into the moves of a scripted child. CurrentQuestion works out
 * what is being asked, from the record and, for the build-the-doll game, from the live PlacedParts
 * flags. PlanningChild calls it whenever a move is due, gets moves from the plan for a new
 * question and plays one per call. RightByDigits and RightByClicks are one-move plans on top of
 * that, while AtPointerReads goes by the clock alone and never looks at the question.
 */
#include "children.h"

#include <algorithm>
#include <memory>

#include "games/doll_strips.h"

namespace {

using PollKind = host::ScriptMachine::PollKind;
using DrawKind = host::DrawRecord::Kind;

bool IsFloodFill(const Event& e) {
  return e.kind == EventKind::kDraw && e.draw.kind == DrawKind::kFloodFill;
}

// When every part is placed this falls back to the first of the order, so the order must not be
// empty; CurrentQuestion puts kAllParts in place of an empty one.
BodyPart FirstUnplaced(const std::vector<BodyPart>& order) {
  for (BodyPart part : order) {
    if (PlacedParts[part] == 0) return part;
  }
  return order.front();
}

}  // namespace

Move TypeKey(uint8_t c) {
  return [c](host::ScriptMachine& m) { m.Type(c); };
}

Move TypeDigitOf(BodyPart part) { return TypeKey(static_cast<uint8_t>(BandRowsOf(part).digit)); }

Move ClickRow(int y) {
  return [y](host::ScriptMachine& m) { m.Click(y); };
}

Move ClickBandOf(BodyPart part) { return ClickRow(MiddleRow(part)); }

Move Together(std::vector<Move> moves) {
  return [moves](host::ScriptMachine& m) {
    for (const Move& move : moves) move(m);
  };
}

std::optional<Question> CurrentQuestion(const host::ScriptMachine& m,
                                        const std::vector<BodyPart>& build_order) {
  const auto& events = m.Events();
  // Back from the latest event to the picture that began the current game:
  // a missing-part picture, or the silhouette of games two and three.
  std::optional<size_t> last_arrow;
  // Each bien.pcx after the silhouette begins a new build-the-doll question; before the first one,
  // the silhouette itself does.
  std::optional<size_t> last_placement;
  int arrows = 0;
  for (size_t i = events.size(); i-- > 0;) {
    const Event& e = events[i];
    if (IsFloodFill(e)) {
      if (!last_arrow) last_arrow = i;
      ++arrows;
    } else if (IsPicture(e, "bien.pcx")) {
      if (!last_placement) last_placement = i;
    } else if (IsPictureStartingWith(e, "sin")) {
      const auto answer = PartMissingFrom(e.draw.name);
      if (!answer) return std::nullopt;
      const auto turns =
          FindEvents(m, [](const Event& x) { return IsPictureStartingWith(x, "sin"); });
      return Question{Game::kMissingPart, i, static_cast<int>(turns.size()), *answer};
    } else if (IsPicture(e, "silueta.pcx")) {
      // Two games begin with the silhouette, and a flood fill after it tells them apart. The point
      // looked up is 20 columns right of the fill's start: a fill at column 300 asks about column
      // 320.
      if (last_arrow) {
        const Event& fill = events[*last_arrow];
        const auto answer = PartPointedAt(fill.draw.x1 + 20, fill.draw.y1);
        if (!answer) return std::nullopt;
        return Question{Game::kPointToPart, *last_arrow, arrows, *answer};
      }
      // Taken from the flags, not the record: with two parts placed, this is question 3.
      int placed = 0;
      for (BodyPart part : kAllParts) placed += PlacedParts[part] == 1 ? 1 : 0;
      const std::vector<BodyPart>& order =
          build_order.empty() ? std::vector<BodyPart>(std::begin(kAllParts), std::end(kAllParts))
                              : build_order;
      return Question{Game::kBuildDoll, last_placement.value_or(i), placed + 1,
                      FirstUnplaced(order)};
    }
  }
  return std::nullopt;
}

host::ScriptMachine::Action PlanningChild(Plan plan, std::vector<BodyPart> build_order,
                                          int64_t think_us) {
  struct State {
    std::optional<size_t> question;
    std::vector<Move> moves;
    size_t next = 0;
    int64_t last_move_us = 0;
  };
  // Copies of the returned lambda share this state, so none of them starts a plan over.
  auto state = std::make_shared<State>();
  return [plan = std::move(plan), build_order = std::move(build_order), think_us,
          state](host::ScriptMachine& m) {
    if (m.CurrentPoll() != PollKind::kMouseRead || m.KeysWaiting() || m.Mouse().Buttons() != 0) {
      return;
    }
    // The pause runs from the later of the two times: an event at 100 ms and a move at 120 ms,
    // with 30 ms to think, allow nothing before 150 ms.
    const int64_t last_event_us = m.Events().empty() ? 0 : m.Events().back().time_us;
    if (m.Now() - std::max(last_event_us, state->last_move_us) < think_us) return;
    const std::optional<Question> question = CurrentQuestion(m, build_order);
    if (!question) return;
    // An empty optional equals no index, so the first question is planned too. Moves left over
    // from an older question are dropped.
    if (state->question != question->shown_at) {
      state->question = question->shown_at;
      state->moves = plan(*question);
      state->next = 0;
    }
    // An empty plan leaves the question unanswered, and size() - 1 below would wrap around without
    // this return.
    if (state->moves.empty()) return;
    const size_t at = std::min(state->next, state->moves.size() - 1);
    ++state->next;
    state->last_move_us = m.Now();
    state->moves[at](m);
  };
}

host::ScriptMachine::Action RightByDigits(std::vector<BodyPart> build_order) {
  return PlanningChild([](const Question& q) { return std::vector<Move>{TypeDigitOf(q.answer)}; },
                       std::move(build_order));
}

host::ScriptMachine::Action RightByClicks(std::vector<BodyPart> build_order) {
  return PlanningChild([](const Question& q) { return std::vector<Move>{ClickBandOf(q.answer)}; },
                       std::move(build_order));
}

host::ScriptMachine::Action AtPointerReads(std::vector<std::pair<int64_t, Move>> moves) {
  // Stable, so moves with equal times keep the order in which they were given.
  std::stable_sort(moves.begin(), moves.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  auto pending = std::make_shared<std::vector<std::pair<int64_t, Move>>>(std::move(moves));
  auto next = std::make_shared<size_t>(0);
  return [pending, next](host::ScriptMachine& m) {
    if (m.CurrentPoll() != PollKind::kMouseRead) return;
    // One read makes all the moves that are due: with times of 1 s and 2 s and a first read at 3
    // s, both happen there.
    while (*next < pending->size() && (*pending)[*next].first <= m.Now()) {
      (*pending)[(*next)++].second(m);
    }
  };
}
