// The scripting guide and the parser's command table describe the same commands: one documented
// but unknown to the parser, or parsed but never documented, fails here.
#include "app/script/ScriptParser.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string readGuide() {
    std::ifstream in(std::filesystem::path(HAULAGE_SOURCE_DIR) / "docs" / "scripting.md");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first cell of a table row, where `\|` is a bar inside the cell.
std::string firstCell(const std::string& row) {
    std::string cell;
    for (size_t i = 1; i < row.size(); ++i) {
        if (row[i] == '\\' && i + 1 < row.size() && row[i + 1] == '|') {
            cell += '|';
            ++i;
        } else if (row[i] == '|') {
            break;
        } else {
            cell += row[i];
        }
    }
    return cell;
}

// The leading words of every command written in the first column of the guide's tables under the
// given headings: "frames" for `frames <n>`, "pref set" for `pref set <key> ...`, "expect" for
// `expect <target>.<field> ...`.
std::set<std::string> documentedForms(const std::string& guide, const std::set<std::string>& headings) {
    std::set<std::string> forms;
    std::istringstream in(guide);
    std::string line;
    bool inSection = false;
    const std::regex code("`([^`]*)`");
    const std::regex word("^[a-z][a-z-]*$");
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) inSection = headings.count(line.substr(3)) > 0;
        if (!inSection || line.rfind("| `", 0) != 0) continue;
        const std::string cell = firstCell(line);
        for (std::sregex_iterator m(cell.begin(), cell.end(), code), end; m != end; ++m) {
            std::istringstream words((*m)[1].str());
            std::string first, second;
            words >> first >> second;
            const bool family = first == "expect" || first == "pref" || first == "clock" || first == "host" ||
                                first == "gui" || first == "log";
            forms.insert(family && std::regex_match(second, word) ? first + " " + second : first);
        }
    }
    return forms;
}

TEST(ScriptGuide, DocumentsExactlyTheCommandsTheParserKnows) {
    const std::string guide = readGuide();
    ASSERT_FALSE(guide.empty()) << "docs/scripting.md could not be read";
    const std::set<std::string> documented = documentedForms(guide, {"Commands", "Checks"});

    std::set<std::string> parsed;
    for (const ScriptCommandForm& form : scriptCommandForms()) {
        EXPECT_FALSE(form.usage.empty()) << form.words;
        parsed.insert(form.words);
    }

    for (const std::string& form : documented)
        EXPECT_TRUE(parsed.count(form)) << "documented but not in the parser's table: " << form;
    for (const std::string& form : parsed)
        EXPECT_TRUE(documented.count(form)) << "in the parser's table but not documented: " << form;
}

// The same reading of a table holds up on a small guide, so a fault in it cannot hide a drift.
TEST(ScriptGuide, ReadsTheLeadingWordsOfEachDocumentedCommand) {
    const std::string guide = "## Commands\n"
                              "| Command | What it does |\n"
                              "|---|---|\n"
                              "| `hold <name>` / `release <name>` | ... |\n"
                              "| `pref delete <key>` / `pref delete-all` | ... |\n"
                              "| `activate <object> true\\|false` | `not <a> command` |\n"
                              "## Checks\n"
                              "| `expect <target>.<field> <op> <value>` | ... |\n"
                              "| `expect host \"<method>\" <op> <n>` | ... |\n"
                              "## Targets\n"
                              "| `PlayManager` | ... |\n";
    EXPECT_EQ(documentedForms(guide, {"Commands", "Checks"}),
              (std::set<std::string>{"hold", "release", "pref delete", "pref delete-all", "activate",
                                     "expect", "expect host"}));
}

} // namespace
