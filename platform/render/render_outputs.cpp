/*
 * Carries a run's pictures, sound and snapshots to the files its request names. begin must succeed
 * first: it opens the files into one group and creates the GIF and WAV writers, whose presence
 * later tells present, sound and finish what was asked for. During the run a failed writer only
 * stops it; finish then fetches the reason, or else completes the files in turn and has the group
 * place them. A failure in begin or finish ends in report_left, which gives up the group.
 */
#include "platform/render/render_outputs.h"
#include "platform/render/png_writer.h"
#include "platform/render/text_dump.h"
#include "text/edition.h"
#include "text/messages.h"

bool RenderOutputs::begin() {
    std::string error;
    if (const std::string* path = m_request.output(Output::png);
        path && !m_png.open(*path, error, &m_group)) {
        return fail_to_begin(error);
    }
    if (const std::string* path = m_request.output(Output::text);
        path && !m_text.open(*path, error, &m_group)) {
        return fail_to_begin(error);
    }
    if (const std::string* path = m_request.output(Output::gif)) {
        if (!m_gif_file.open(*path, error, &m_group)) {
            return fail_to_begin(error);
        }
        m_gif.emplace();
        m_gif->begin(m_gif_file, m_request.scale, *m_request.palette);
    }
    if (const std::string* path = m_request.output(Output::wav)) {
        if (!m_wav_file.open(*path, error, &m_group)) {
            return fail_to_begin(error);
        }
        // The stream writes a header as soon as it is made, so the file must be open by now.
        m_wav.emplace(m_wav_file);
        // The result of append is dropped here; sound asks m_wav whether it failed after each add
        // instead.
        m_mixer.emplace([this](std::span<const std::int16_t> samples) { m_wav->append(samples); });
    }
    return true;
}

void RenderOutputs::present(const std::uint8_t* pixels, std::int64_t now_us) {
    if (!m_gif) {
        return;
    }
    m_gif->add_picture(pixels, now_us);
    if (m_gif->failed()) {
        // Nothing is reported yet: the writer keeps its failure, and finish fetches the reason.
        stop_headless_run();
    }
}

void RenderOutputs::sound(std::int64_t start_us, std::span<const std::int16_t> samples) {
    if (!m_mixer) {
        return;
    }
    // Refused before the silence up to it is written: a WAV cannot hold what would follow.
    if (!m_wav->reserve(sample_at(start_us) + samples.size())) {
        // The add below still runs, but append refuses pieces for a failed file, so nothing more
        // is written.
        stop_headless_run();
    }
    m_mixer->add(start_us, samples);
    if (m_wav->failed()) {
        stop_headless_run();
    }
}

// Writes one of a snapshot's files, the picture or the text grid, and puts it in place at once;
// false, with the reason said, when it cannot be.
bool RenderOutputs::write_shot_file(const std::string& path, const Snapshot& snapshot,
                                    bool picture) {
    OutputFile file;
    std::string error;
    // No group is passed to open, so this file does not wait for the others and giving up the
    // group leaves it alone.
    const bool written =
        file.open(path, error) &&
        (picture ? write_png(file, snapshot, error, m_request.scale, *m_request.palette)
                 : write_text_dump(file, snapshot, error));
    if (!written) {
        report(error);
        return false;
    }
    // A snapshot name used again gives the same path; the set keeps it from being listed twice in
    // the closing message.
    if (m_kept_shot_paths.insert(path).second) {
        m_kept_shots.push_back(path);
    }
    return true;
}

void RenderOutputs::shot(std::string_view name, const Snapshot& snapshot) {
    const std::string base = m_shot_directory + "/" + std::string(name);
    // The text grid is tried only once the picture is in place; if the text then fails, the
    // picture stays.
    if (write_shot_file(base + ".png", snapshot, true)) {
        write_shot_file(base + ".txt", snapshot, false);
    }
    if (m_failed) {
        stop_headless_run();
    }
}

bool RenderOutputs::finish(const Snapshot& final, std::int64_t elapsed_us) {
    std::string error;
    if (m_failed) {
        // The run stopped at an output that failed: it says why, and none is completed.
        if (m_gif && m_gif->failed()) {
            // Called on a failed writer only to get its reason into error.
            m_gif->finish(final.pixels.data(), elapsed_us, error);
            report(error);
        }
        if (m_mixer && m_wav->failed()) {
            m_wav->finish(error);
            report(error);
        }
        return report_left();
    }
    // From here on the first failure ends the work, since the group places nothing unless all
    // succeed.
    if (m_gif && !m_gif->finish(final.pixels.data(), elapsed_us, error)) {
        report(error);
        return report_left();
    }
    if (m_mixer) {
        // As long as the run, as the GIF is: silence after the last tune.
        if (!m_wav->reserve(sample_at(elapsed_us))) {
            m_wav->finish(error);
            report(error);
            return report_left();
        }
        // Must come before the WAV's finish: it hands over the tunes still held, and the header
        // sizes are taken from the bytes appended by then.
        m_mixer->finish(elapsed_us);
        if (!m_wav->finish(error)) {
            report(error);
            return report_left();
        }
    }
    if (m_request.output(Output::png) &&
        !write_png(m_png, final, error, m_request.scale, *m_request.palette)) {
        report(error);
        return report_left();
    }
    if (m_request.output(Output::text) && !write_text_dump(m_text, final, error)) {
        report(error);
        return report_left();
    }
    if (!m_group.put_in_place(error)) {
        report(error);
        return report_left();
    }
    return true;
}

void RenderOutputs::report(const std::string& error) {
    m_errors << m_tool << ": " << error << '\n';
    // Not reset afterwards, so a failed snapshot makes finish take its failure branch.
    m_failed = true;
}

bool RenderOutputs::fail_to_begin(const std::string& error) {
    report(error);
    return report_left();
}

// After a failure: the other outputs are given up, and one line names what became of them and
// of the snapshots taken. Always false.
bool RenderOutputs::report_left() {
    const OutputGroup::Left left = m_group.give_up();
    std::string line;
    // Adds one kind of outcome, skipping an empty list. Paths a.png and b.gif under one text and
    // s.png under the next give "TEXT a.png, b.gif; TEXT s.png".
    auto add = [&line](const char* what, const std::vector<std::string>& paths) {
        if (paths.empty()) {
            return;
        }
        line += line.empty() ? "" : "; ";
        line += what;
        for (std::size_t at = 0; at < paths.size(); ++at) {
            line += (at == 0 ? " " : ", ") + paths[at];
        }
    };
    const MessageTexts& words = edition().messages;
    add(words.output_not_written, left.not_written);
    add(words.output_incomplete, left.incomplete);
    add(words.output_in_place, left.in_place);
    add(words.output_shots_stay, m_kept_shots);
    if (!line.empty()) {
        m_errors << m_tool << ": " << line << '\n';
    }
    return false;
}
