/*
 * Builds the whole dump in memory, characters first and colours second, then writes and commits it
 * in one go.
 */
#include "platform/render/text_dump.h"
#include "platform/output_files/output_file.h"
#include "services/grid_text.h"

std::string text_dump(const Snapshot& snapshot) {
    std::string dump;
    append_grid_characters(dump, [&snapshot](int row, int column) -> const TextCell& {
        return snapshot.cell(row, column);
    });
    dump += "--\n";
    for (int row = 1; row <= text_rows; ++row) {
        for (int column = 1; column <= text_columns; ++column) {
            const TextCell& cell = snapshot.cell(row, column);
            // The mask keeps the index within the sixteen digits: colour 18 gives 2.
            dump += "0123456789abcdef"[cell.printed ? cell.colour & 15 : 0];
        }
        dump += '\n';
    }
    return dump;
}

bool write_text_dump(OutputFile& file, const Snapshot& snapshot, std::string& error) {
    const std::string dump = text_dump(snapshot);
    // The result is not looked at here; commit decides what is returned.
    file.write(dump.data(), dump.size());
    return file.commit(error);
}
