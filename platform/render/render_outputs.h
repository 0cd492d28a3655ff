// The outputs of one render run, all written or none of them: the WAV as the sound comes and the
// GIF as the pictures come, each under a temporary name; the final picture and text grid at the
// end. They are put in place together once all are complete (output_group.h). When one fails,
// the run stops, and no other is put in place; a snapshot is put in place when it is taken, and
// stays.
#pragma once

#include "platform/headless/headless.h"
#include "platform/output_files/output_file.h"
#include "platform/output_files/output_group.h"
#include "platform/render/gif_writer.h"
#include "platform/render/render_request.h"
#include "platform/render/sound_mixer.h"
#include "platform/render/wav_writer.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class RenderOutputs {
  public:
    // Messages go to `errors`, each line after "TOOL: ".
    RenderOutputs(const RenderRequest& request, const std::string& shot_directory,
                  const std::string& tool, std::ostream& errors)
        : m_request(request), m_shot_directory(shot_directory), m_tool(tool), m_errors(errors) {}

    // Opens every output, so that one that cannot be written is known before the run; false,
    // with the reason said, when one cannot be.
    bool begin();

    // Every picture presented goes into the GIF, if there is one.
    void present(const std::uint8_t* pixels, std::int64_t now_us);
    // Tunes without --wav are let go at once.
    void sound(std::int64_t start_us, std::span<const std::int16_t> samples);
    void shot(std::string_view name, const Snapshot& snapshot);

    // The end of the run; false when anything could not be written.
    bool finish(const Snapshot& final, std::int64_t elapsed_us);

  private:
    void report(const std::string& error);
    bool fail_to_begin(const std::string& error);
    bool write_shot_file(const std::string& path, const Snapshot& snapshot, bool picture);
    bool report_left();

    const RenderRequest& m_request;
    const std::string& m_shot_directory;
    const std::string m_tool;
    std::ostream& m_errors;
    // The group outlives its files, and each file its writer.
    OutputGroup m_group;
    OutputFile m_png;
    OutputFile m_text;
    OutputFile m_gif_file;
    OutputFile m_wav_file;
    std::optional<WavStream> m_wav;
    std::optional<GifWriter> m_gif;
    std::optional<SoundMixer> m_mixer;
    std::vector<std::string> m_kept_shots; // in the order taken, each once
    std::set<std::string> m_kept_shot_paths;
    bool m_failed = false;
};
