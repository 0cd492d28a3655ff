// What a render tool's command line asks for: the run, its script, and the files it writes.
#pragma once

#include "platform/headless/headless.h"
#include "platform/script_options/script_options.h"
#include "services/palette.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The files an option names for the tool to write.
enum class Output { png, gif, text, wav };

struct OutputOption {
    Output output;
    const char* name;
    const char* description;
};
// Every output option, in the order --help lists them, one row for each Output.
inline constexpr OutputOption output_options[] = {
    {Output::png, "--png", "the final picture as a PNG image"},
    {Output::gif, "--gif", "every picture of the run as an animated GIF, at its program timing"},
    {Output::text, "--text", "the final text grid as text"},
    {Output::wav, "--wav", "every tune of the run as a WAV file, at its real timing"},
};

// The run's length in program time without --max-seconds.
inline constexpr std::int64_t default_run_us = std::int64_t{600} * 1'000'000;

struct RenderRequest {
    RunOptions run;      // its max_us set to default_run_us by the command line
    ScriptChoice script; // --keys or --keys-file
    int scale = 1;
    const Palette* palette = &display_colours; // --paper: &paper_colours
    std::array<std::optional<std::string>, std::size(output_options)> outputs; // by Output

    // The file the option names, or nothing when it was not given.
    const std::string* output(Output which) const {
        const std::optional<std::string>& path = outputs[static_cast<std::size_t>(which)];
        return path ? &*path : nullptr;
    }
};
