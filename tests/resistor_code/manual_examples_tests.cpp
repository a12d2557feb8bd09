// The manual pages' examples are what the tool prints: each command in a
// page's examples run in that page's language, its lines compared with the
// page's. The English page writes plain-ASCII stand-ins for the omega, the
// plus-minus and the Cyrillic letters (as it says); the Russian page writes
// them as the tool does.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "run_tool.h"

namespace {

struct Example {
    std::vector<std::string> arguments;
    std::string out;
};

// The commands and their lines between .nf and .fi in the section `heading`.
std::vector<Example> ExamplesOf(const std::string& page, const std::string& heading)
{
    std::ifstream file(std::string(RESISTOR_PACKAGING_DIR) + "/" + page);
    std::vector<Example> examples;
    bool inSection = false, inExample = false;
    for (std::string line; std::getline(file, line);) {
        if (line.starts_with(".SH")) inSection = line == ".SH " + heading;
        if (!inSection) continue;
        if (line == ".nf") inExample = true;
        if (line == ".fi") inExample = false;
        if (!inExample || line == ".nf") continue;
        const std::string command = ".RB \"$ \" \"resistor-code ";
        if (line.starts_with(command)) {
            std::istringstream words(line.substr(command.size(), line.size() - command.size() - 1));
            Example example;
            for (std::string word; words >> word;) example.arguments.push_back(word);
            examples.push_back(example);
        } else if (!examples.empty()) {
            examples.back().out += line + "\n";
        }
    }
    return examples;
}

std::string WithStandIns(std::string text, const std::vector<std::pair<std::string, std::string>>& standIns)
{
    for (const auto& [shown, standIn] : standIns) {
        for (std::size_t at = text.find(shown); at != std::string::npos; at = text.find(shown, at + standIn.size())) {
            text.replace(at, shown.size(), standIn);
        }
    }
    return text;
}

struct Page {
    const char* file;
    const char* heading;
    const char* locale;
    std::vector<std::pair<std::string, std::string>> standIns;
};

TEST(ManualPages, ShowWhatTheToolPrintsInTheirExamples)
{
    const Page pages[] = {
        {"resistor-code.1",
         "EXAMPLES",
         "LANG=C",
         {{"Ω", "Ohm"}, {"±", "+-"}, {"К", "K"}, {"И", "I"}, {"М", "M"}, {"Е", "E"}, {"Р", "P"}, {"С", "C"}}},
        {"resistor-code.ru.1", "ПРИМЕРЫ", "LANG=ru_RU.UTF-8", {}},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.file);
        const std::vector<Example> examples = ExamplesOf(page.file, page.heading);
        ASSERT_FALSE(examples.empty()) << "no examples read";
        for (const Example& example : examples) {
            const ToolRun run = RunResistorCode(example.arguments, {page.locale});
            EXPECT_EQ(run.status, 0) << ::testing::PrintToString(example.arguments);
            EXPECT_EQ(WithStandIns(run.out, page.standIns), example.out)
                << ::testing::PrintToString(example.arguments);
        }
    }
}

}  // namespace
