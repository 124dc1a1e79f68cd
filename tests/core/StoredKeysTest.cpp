// The stored-key catalogue: the table in docs/stored_keys.md must say what the code does, and the
// key families must build the texts earlier runs stored.
#include "core/StoredKeys.h"

#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> cells(const std::string& row) {
    std::vector<std::string> out;
    std::stringstream in(row);
    std::string cell;
    std::getline(in, cell, '|'); // before the first bar
    while (std::getline(in, cell, '|')) {
        const size_t a = cell.find_first_not_of(' '), b = cell.find_last_not_of(' ');
        out.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
    }
    return out;
}

// The rows of the first table in the document: key, constant, type, seed, writer, meaning.
std::vector<std::vector<std::string>> documentedKeys() {
    std::ifstream doc(std::string(HAULAGE_SOURCE_DIR) + "/docs/stored_keys.md");
    std::vector<std::vector<std::string>> rows;
    std::string line;
    bool inTable = false;
    while (std::getline(doc, line)) {
        if (line.rfind("| Key |", 0) == 0) {
            inTable = true;
            continue;
        }
        if (!inTable || line.rfind("|---", 0) == 0) continue;
        if (line.empty() || line[0] != '|') break;
        rows.push_back(cells(line));
    }
    return rows;
}

} // namespace

TEST(StoredKeys, TheDocumentListsEveryKeyAsTheCatalogueHasIt) {
    const auto rows = documentedKeys();
    ASSERT_EQ(rows.size(), stored::all.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const StoredKey& key = stored::all[i];
        ASSERT_GE(rows[i].size(), 5u) << "row " << i;
        EXPECT_EQ(rows[i][0], "\"" + std::string(key.name) + "\"");
        EXPECT_EQ(rows[i][2], stored::typeName(key.type)) << key.name;
        EXPECT_EQ(rows[i][3], key.seeded ? std::to_string(key.seed) : "not seeded") << key.name;
        EXPECT_EQ(rows[i][4], stored::writerName(key.writer)) << key.name;
    }
}

TEST(StoredKeys, NoTwoEntriesShareAKey) {
    std::set<std::string> seen;
    for (const StoredKey& key : stored::all)
        EXPECT_TRUE(seen.insert(key.name).second) << key.name;
}

// Earlier runs stored these texts; a family that spelled them differently would lose the
// player's trucks or unlocked jobs.
TEST(StoredKeys, FamiliesBuildTheStoredTexts) {
    EXPECT_EQ(stored::truckPrice(0), "Truck0");
    EXPECT_EQ(stored::truckPrice(4), "Truck4");
    EXPECT_EQ(stored::jobUnlock(17), "17");
    EXPECT_EQ(stored::jobUnlock(3), "3");
    // The job buttons hold the number as a float: a whole one names the same key.
    EXPECT_EQ(stored::jobUnlock(17.0f), "17");
}
