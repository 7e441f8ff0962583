#include "robust_machine.h"

#include <algorithm>

#include "display/video_mode.h"
#include "flow/program.h"

RobustMachine::RobustMachine(Options options) : ScriptMachine(std::move(options)) {
  host::SetMachine(this);
  videoMode = VideoMode::kText;
  selectedDisplayType = -1;
}

RobustMachine::~RobustMachine() { host::SetMachine(nullptr); }

void RobustMachine::ObserveDraws(DrawObserver observer) {
  observer_ = std::move(observer);
  before_.assign(Screen(), Screen() + host::kScreenPixels);
}

void RobustMachine::Record(const host::DrawRecord& record) {
  ScriptMachine::Record(record);
  fill_painting_ = false;
  if (listener_) listener_(record);
  if (!observer_) return;
  observer_(record, before_.data(), Screen());
  std::copy(Screen(), Screen() + host::kScreenPixels, before_.begin());
  if (record.kind == host::DrawRecord::Kind::kFloodFill) {
    // The fill paints (and marks the screen changed) only when its seed is
    // on the screen and not on the border colour.
    const int x = record.x1, y = record.y1;
    fill_painting_ = x >= 0 && x < host::kScreenWidth && y >= 0 && y < host::kScreenHeight &&
                     PixelAt(x, y) != (record.border & 15);
  }
}

void RobustMachine::ScreenChanged() {
  ScriptMachine::ScreenChanged();
  if (!fill_painting_) return;
  fill_painting_ = false;
  std::copy(Screen(), Screen() + host::kScreenPixels, before_.begin());
}

RunEnd RunWholeProgram() {
  RunEnd end;
  try {
    RunProgram();
  } catch (const host::ProgramEnded& e) {
    end.how = RunEnd::How::kEnded;
    end.code = e.code;
  } catch (const host::ScriptTimeout&) {
    end.how = RunEnd::How::kTimedOut;
  }
  return end;
}
