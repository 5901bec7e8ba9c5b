// Lays out the built-in spawn order rows from their profiles and prints them as C++ source.
//
//   spawn_layout [--only N] [--out FILE]
//
// Rows fixed in full are copied as they are; every other row is ordered by a local search until
// all of its goals hold. The output is deterministic.
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "tools/spawn_layout/CrossRowGuard.h"
#include "tools/spawn_layout/GivenRows.h"
#include "tools/spawn_layout/RowAnnealer.h"
#include "tools/spawn_layout/RowLayout.h"
#include "tools/spawn_layout/RowPlan.h"
#include "tools/spawn_layout/RowProfile.h"
#include "tools/spawn_layout/SourceWriter.h"

namespace {

// The sticker count is added to this base, so a row's seed stays the same whichever other rows are
// run.
constexpr std::uint32_t kSeedBase = 20260101u;

// Shifts a row so that its indexes match layout positions, which count from 1: {7, 3} becomes {0,
// 7, 3}, with index 0 as padding.
std::vector<int> OneBased(const std::vector<int>& row) {
    std::vector<int> out(row.size() + 1, 0);
    std::copy(row.begin(), row.end(), out.begin() + 1);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace spawn_layout;
    // 0 means no filter, so the whole table is produced.
    int only = 0;
    std::string outPath;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last, without its value, fails this test and ends in the usage message
        // with exit code 2.
        if (arg == "--only" && i + 1 < argc) {
            only = std::stoi(argv[++i]);
        } else if (arg == "--out" && i + 1 < argc) {
            outPath = argv[++i];
        } else {
            std::cerr << "usage: spawn_layout [--only N] [--out FILE]\n";
            return 2;
        }
    }

    CrossRowGuard guard;
    std::map<int, std::vector<int>> rows;
    // All given rows enter the guard before any row is laid out, so a searched row is checked even
    // against given rows with a higher count.
    for (const RowProfile& profile : AllProfiles()) {
        const std::vector<int>& given = GivenRow(profile.stickerCount);
        if (!given.empty()) {
            guard.Add(MakeLayout(profile), OneBased(given));
            rows[profile.stickerCount] = given;
        }
    }

    bool allHold = true;
    for (const RowProfile& profile : AllProfiles()) {
        const int n = profile.stickerCount;
        if (!GivenRow(n).empty() || (only != 0 && n != only)) {
            continue;
        }
        const RowLayout layout = MakeLayout(profile);
        const RowPlan plan = PlanFor(layout);
        std::cerr << "row " << n << ": " << plan.goals.size() << " goals\n";
        const LayoutOutcome outcome = LayOutRow(layout, plan, guard, kSeedBase + n, std::cerr);
        const double misses = ReportMisses(layout, plan, outcome.row, std::cerr);
        const int clashes = guard.Clashes(layout, outcome.row);
        // A row that misses a goal or clashes is still kept and printed; the failure shows in the
        // message and in the exit code, 1.
        if (misses > 0.0 || clashes > 0) {
            std::cerr << "row " << n << " NOT laid out: penalty " << misses << ", clashes "
                      << clashes << "\n";
            allHold = false;
        }
        // Added only after its own clash count is taken; from here on, later rows are checked
        // against it too.
        guard.Add(layout, outcome.row);
        // Drops the padding at index 0, so the map holds plain rows like the given ones.
        rows[n] = std::vector<int>(outcome.row.begin() + 1, outcome.row.end());
    }

    // Only a full run has the complete set of rows the source writer needs. Progress goes to cerr,
    // which keeps the generated source on cout free of other text.
    if (only == 0) {
        if (outPath.empty()) {
            WriteRowsSource(rows, std::cout);
        } else {
            std::ofstream out(outPath);
            WriteRowsSource(rows, out);
        }
    } else {
        // A given row can be asked for as well, since the first pass stored it; a count without a
        // profile yields an empty line.
        for (int v : rows[only]) {
            std::cout << v << ' ';
        }
        std::cout << '\n';
    }
    return allHold ? 0 : 1;
}
