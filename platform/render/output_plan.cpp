#include "platform/render/output_plan.h"
#include "platform/common/message_text.h"
#include "platform/output_files/output_destination.h"
#include "text/edition.h"
#include "text/messages.h"

#include <set>
#include <string_view>
#include <vector>

namespace {

// What reads the key script's file, which no output may write.
constexpr const char* script_writer = "the key script";

// A file the run writes and what writes it, for the same-file check.
struct PlannedFile {
    std::string writer; // "--png", "{SHOT menu} at position 4"
    std::string path;
    OutputIdentity identity;

    PlannedFile(std::string by, std::string file)
        : writer(std::move(by)), path(std::move(file)), identity(output_identity(path)) {}
};

} // namespace

// A snapshot's files are checked against the output options one at a time, and each name once,
// so that a script of many snapshots costs little to check; two snapshots of one name write the
// same files by design.
std::optional<std::string> same_file_problem(const RenderRequest& request, const KeyScript& script,
                                             const std::string& shot_directory) {
    const MessageTexts& messages = edition().messages;
    std::optional<PlannedFile> script_file;
    if (const std::optional<std::string>& file = request.script.file) {
        script_file.emplace(script_writer, *file == "-" ? "/dev/stdin" : *file);
        // A device or a pipe it was read from is not harmed by being written.
        if (!script_file->identity.plain_file) {
            script_file.reset();
        }
    }
    std::vector<PlannedFile> outputs;
    auto clash = [&](const PlannedFile& file) -> std::optional<std::string> {
        if (file.identity.takes_anything) {
            return std::nullopt;
        }
        if (script_file && script_file->identity == file.identity) {
            const std::string& script_path = *request.script.file;
            return fill(messages.output_would_write_over,
                        {file.writer, script_path == "-"
                                          ? std::string(messages.script_standard_input)
                                          : "\"" + shown_text(script_path) + "\""});
        }
        for (const PlannedFile& output : outputs) {
            if (output.identity == file.identity) {
                return fill(messages.output_would_both_write,
                            {output.writer, file.writer, shown_text(file.path)});
            }
        }
        return std::nullopt;
    };
    for (const OutputOption& option : output_options) {
        if (const std::string* path = request.output(option.output)) {
            PlannedFile file(option.name, *path);
            if (std::optional<std::string> problem = clash(file)) {
                return problem;
            }
            outputs.push_back(std::move(file));
        }
    }
    if (outputs.empty() && !script_file) {
        return std::nullopt;
    }
    std::set<std::string_view> checked;
    for (const ScriptItem& item : script.items()) {
        if (item.kind != ScriptItem::Kind::shot || !checked.insert(script.shot_name(item)).second) {
            continue;
        }
        const std::string base = shot_directory + "/" + std::string(script.shot_name(item));
        const std::string writer =
            fill(messages.output_shot_at, {script.describe(item), std::to_string(item.position)});
        for (const char* extension : {".png", ".txt"}) {
            if (std::optional<std::string> problem = clash(PlannedFile(writer, base + extension))) {
                return problem;
            }
        }
    }
    return std::nullopt;
}
