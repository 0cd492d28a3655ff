/*
 * Turns a snapshot into two text grids, its characters as UTF-8 above a "--" line and a hex digit
 * of colour for each cell below, and writes them to a file.
 */
#include "platform/headless/text_dump.h"
#include "platform/headless/output_file.h"
#include "services/cp437.h"

std::string text_dump(const Snapshot& snapshot) {
    std::string dump;
    for (int row = 1; row <= text_rows; ++row) {
        for (int column = 1; column <= text_columns; ++column) {
            const TextCell& cell = snapshot.cell(row, column);
            dump += cell.printed ? cp437_to_utf8(cell.character) : " ";
        }
        dump += '\n';
    }
    dump += "--\n";
    for (int row = 1; row <= text_rows; ++row) {
        for (int column = 1; column <= text_columns; ++column) {
            const TextCell& cell = snapshot.cell(row, column);
            // An unprinted cell gives 0 whatever its colour; otherwise the low four bits count, so
            // 0x1E gives e.
            dump += "0123456789abcdef"[cell.printed ? cell.colour & 15 : 0];
        }
        dump += '\n';
    }
    return dump;
}

bool write_text_dump(const std::string& path, const Snapshot& snapshot, std::string& error) {
    OutputFile file;
    if (!file.open(path, error)) {
        return false;
    }
    const std::string dump = text_dump(snapshot);
    file.write(dump.data(), dump.size());
    return file.commit(error);
}
