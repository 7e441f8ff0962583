// cuerpo-grabar: an adult records the nine lines of the game in their own
// voice, in the terminal, in Spanish, through the same sound server the
// game plays through (libpulse's simple API: PulseAudio, or PipeWire's
// pipewire-pulse). Each take is trimmed of the silence around it and
// evened in loudness (host/common/voice_take.h), played back, and kept or
// recorded again. Once all nine are kept they are written as one voice
// pack, voz.zip, into the user's data folder, where the game looks first
// (host/common/voice_pack_search.h), or into the folder given by
// --carpeta. Nothing is written before the ninth is kept: leaving halfway
// leaves the voice there was as it was.
//
//   cuerpo-grabar [--carpeta=CARPETA]
#include <pulse/error.h>
#include <pulse/simple.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "host/common/voice_lines.h"
#include "host/common/voice_pack.h"
#include "host/common/voice_pack_search.h"
#include "host/common/voice_take.h"

namespace {

constexpr int kRate = 24000;
// A take is cut off here, a little over a clip's longest.
constexpr int kTakeMostSeconds = host::kClipMostSeconds + 2;
constexpr size_t kChunkFrames = kRate / 50;  // 20 ms

const pa_sample_spec kSpec{PA_SAMPLE_S16LE, kRate, 1};

void Say(const std::string& text) { std::cout << text << std::endl; }

// The next line the adult types, or none at the end of the input.
std::optional<std::string> Answer() {
  std::string line;
  if (!std::getline(std::cin, line)) return std::nullopt;
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line;
}

// Records until `stop` is set or the longest take is reached; false with
// the server's reason when it cannot.
bool Record(std::vector<int16_t>& samples, const std::atomic<bool>& stop, std::string& why) {
  int error = 0;
  const pa_buffer_attr attr{UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX,
                            static_cast<uint32_t>(kChunkFrames * sizeof(int16_t))};
  pa_simple* input = pa_simple_new(nullptr, "cuerpo-grabar", PA_STREAM_RECORD, nullptr, "grabación",
                                   &kSpec, nullptr, &attr, &error);
  if (input == nullptr) {
    why = pa_strerror(error);
    return false;
  }
  std::vector<int16_t> chunk(kChunkFrames);
  while (!stop.load() && samples.size() < static_cast<size_t>(kRate) * kTakeMostSeconds) {
    if (pa_simple_read(input, chunk.data(), chunk.size() * sizeof(int16_t), &error) < 0) {
      why = pa_strerror(error);
      pa_simple_free(input);
      return false;
    }
    samples.insert(samples.end(), chunk.begin(), chunk.end());
  }
  pa_simple_free(input);
  return true;
}

void Play(const host::VoiceClip& clip) {
  int error = 0;
  pa_simple* output = pa_simple_new(nullptr, "cuerpo-grabar", PA_STREAM_PLAYBACK, nullptr,
                                    "escucha", &kSpec, nullptr, nullptr, &error);
  if (output == nullptr) {
    Say("  (No se puede escuchar: " + std::string(pa_strerror(error)) + ".)");
    return;
  }
  pa_simple_write(output, clip.samples.data(), clip.samples.size() * sizeof(int16_t), &error);
  pa_simple_drain(output, &error);
  pa_simple_free(output);
}

enum class Outcome { kKept, kLeft, kFailed };

// One line: record, listen, keep or record again.
Outcome RecordLine(size_t number, const host::VoiceLine& line, host::VoiceClip& kept) {
  Say("");
  Say("Frase " + std::to_string(number) + " de " + std::to_string(host::kVoiceLines.size()) +
      ": «" + std::string(line.spanish) + "»");
  for (;;) {
    Say("  Pulsa Intro y di la frase; pulsa Intro otra vez al terminar. (q e Intro: salir)");
    const auto start = Answer();
    if (!start || *start == "q") return Outcome::kLeft;
    std::vector<int16_t> samples;
    std::atomic<bool> stop{false};
    bool recorded = false;
    std::string why;
    Say("  Grabando... (Intro para terminar)");
    std::thread recorder([&] { recorded = Record(samples, stop, why); });
    const auto end = Answer();
    stop.store(true);
    recorder.join();
    if (!recorded) {
      Say("  No se puede grabar: " + why + ". ¿Hay un micrófono conectado?");
      return Outcome::kFailed;
    }
    const auto clip = host::ShapedTake({kRate, std::move(samples)});
    if (!clip) {
      Say("  No se ha oído nada. Acércate al micrófono y vuelve a probar.");
    } else if (clip->samples.size() > static_cast<size_t>(kRate) * host::kClipMostSeconds) {
      Say("  Ha durado más de 10 segundos. Vuelve a probar, un poco más deprisa.");
    } else {
      for (;;) {
        Say("  Así ha quedado:");
        Play(*clip);
        if (!end) {  // the input ended while recording: nothing more to ask
          kept = *clip;
          return Outcome::kKept;
        }
        Say("  Intro: vale · r e Intro: grabar otra vez · e e Intro: escuchar otra vez");
        const auto choice = Answer();
        if (!choice || choice->empty()) {
          kept = *clip;
          return choice ? Outcome::kKept : Outcome::kLeft;
        }
        if (*choice != "e") break;
      }
    }
  }
}

// Writes the pack beside its final place first, so that a pack already
// there is replaced only by a whole new one.
bool WritePack(const host::VoicePack& pack, const std::string& folder, std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  path = folder + std::string(host::kRecordedPackName);
  const std::string draft = path + ".nueva";
  const std::vector<uint8_t> bytes = host::VoicePackBytes(pack);
  {
    std::ofstream out(draft, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  std::filesystem::rename(draft, path, error);
  return !error;
}

std::optional<std::string> FolderFromOptions(int argc, char** argv) {
  std::string folder = host::UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option.starts_with("--carpeta=") && option.size() > 10) {
      folder = std::string(option.substr(10));
      if (folder.back() != '/') folder += '/';
    } else {
      std::printf(
          "Uso: cuerpo-grabar [--carpeta=CARPETA]\n"
          "Graba con tu voz las nueve frases de «Las partes del cuerpo» y las guarda como\n"
          "paquete de voz (voz.zip) en %s, donde el juego lo busca primero,\n"
          "o en CARPETA (para llevarlo a otros ordenadores: cuerpo --carpeta-voz=CARPETA).\n",
          folder.empty() ? "~/.local/share/cuerpo/" : folder.c_str());
      return std::nullopt;
    }
  }
  return folder;
}

}  // namespace

int main(int argc, char** argv) {
  const auto folder = FolderFromOptions(argc, argv);
  if (!folder) return argc > 1 && std::string_view(argv[1]) != "--help" ? 2 : 0;
  if (folder->empty()) {
    std::fputs("cuerpo-grabar: no sé dónde guardar la voz (no hay HOME); usa --carpeta=CARPETA\n",
               stderr);
    return 2;
  }
  Say("Vamos a grabar tu voz para «Las partes del cuerpo»: las nueve frases del juego, una a una.");
  Say("Busca un sitio tranquilo y habla cerca del micrófono, con calma y alegría.");
  host::VoicePack pack;
  pack.language = "es";
  for (size_t n = 0; n < host::kVoiceLines.size(); ++n) {
    const Outcome outcome = RecordLine(n + 1, host::kVoiceLines[n], pack.clips[n]);
    if (outcome != Outcome::kKept) {
      Say("");
      Say("No se ha guardado nada; la voz que había sigue igual.");
      return outcome == Outcome::kLeft ? 1 : 3;
    }
  }
  std::string path;
  if (!WritePack(pack, *folder, path)) {
    std::fprintf(stderr, "cuerpo-grabar: no se puede escribir en %s\n", folder->c_str());
    return 3;
  }
  Say("");
  Say("¡Listo! Tu voz está en " + path + ".");
  Say("El juego la usará desde la próxima vez que se abra.");
  return 0;
}
