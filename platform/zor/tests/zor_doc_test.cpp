/*
** The scripts of the documents run as a reader runs them: every indented
** block of README.md, docs/zor-script.md and docs/filters.md that begins
** with a command of the script language is run by the host from the top
** folder (a private folder that sees the tree's examples/), must end with
** status 0, and must print each of its "# <line>" comments as a line of
** its output, in their order.
*/
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "nme_testkit.h"
#include "zor_script.h"

namespace {

struct Block {
    std::string document;
    int line;                  /* of its first line */
    std::vector<std::string> lines;
};

/* The indented blocks of a document that are scripts. */
std::vector<Block> script_blocks(const std::string &document) {
    std::ifstream in(std::string(NME_SOURCE_DIR) + "/" + document);
    std::vector<std::string> commands = zor::script::command_names();
    std::vector<Block> blocks;
    Block current{document, 0, {}};
    int n = 0;
    auto finish = [&] {
        if (!current.lines.empty()) {
            std::istringstream first(current.lines[0]);
            std::string word;
            first >> word;
            if (std::find(commands.begin(), commands.end(), word) != commands.end())
                blocks.push_back(current);
        }
        current = Block{document, 0, {}};
    };
    for (std::string line; std::getline(in, line);) {
        n++;
        if (line.rfind("    ", 0) == 0) {
            if (current.lines.empty()) current.line = n;
            current.lines.push_back(line.substr(4));
        } else {
            finish();
        }
    }
    finish();
    return blocks;
}

class Documents : public ::testing::Test {
protected:
    tk::Temp_Dir temp_{"zor_doc"};

    /* Runs a block as the script doc.zor in a fresh folder: its status and
    ** standard output, standard error after it. */
    int run(const Block &b, std::string &out) {
        std::filesystem::path dir = temp_.file("block_" + std::to_string(b.line));
        std::filesystem::create_directories(dir);
        std::filesystem::create_directory_symlink(NME_SOURCE_DIR "/examples", dir / "examples");
        std::ofstream script(dir / "doc.zor");
        for (const std::string &l : b.lines) script << l << "\n";
        script.close();
        /* The programs the editors start write beside the block, not
        ** under the shared temporary folder. */
        std::string cmd = "cd '" + dir.string() + "' && KEL_ADMIN_DIR='" + dir.string() +
                          "' '" NME_BINARY_DIR "/bin/zor' run doc.zor >out 2>err";
        int raw = std::system(cmd.c_str());
        out = tk::file_text((dir / "out").string()) + tk::file_text((dir / "err").string());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
};

TEST_F(Documents, EveryScriptRunsAndPrintsWhatItSays) {
    int scripts = 0;
    for (const char *document : {"README.md", "docs/zor-script.md", "docs/filters.md"}) {
        for (const Block &b : script_blocks(document)) {
            scripts++;
            SCOPED_TRACE(b.document + ":" + std::to_string(b.line));
            std::string out;
            ASSERT_EQ(run(b, out), 0) << out;
            size_t at = 0;
            for (const std::string &l : b.lines) {
                if (l.rfind("# ", 0) != 0) continue;
                std::string want = l.substr(2) + "\n";
                size_t found = out.find(want, at);
                EXPECT_NE(found, std::string::npos) << "no line \"" << l.substr(2)
                                                    << "\" after what came before:\n"
                                                    << out;
                if (found != std::string::npos) at = found + want.size();
            }
        }
    }
    /* The documents hold their examples: the tutorial, a script of each
    ** group of commands, the README's first script. */
    EXPECT_GE(scripts, 20);
}

/* The example of each model file's document is a file its editor opens
** (or, for a compiled filter, runs): written as "mini" under the
** document's suffix beside the bundled models, it opens with no error. */
TEST_F(Documents, FormatExamplesOpenInTheirEditors) {
    struct Case {
        const char *document, *suffix, *command, *shows;
    } const cases[] = {
        {"network-model-file.md", ".nt.m", "open network mini\nenvs", "network \"mini\""},
        {"node-model-file.md", ".nd.m", "open node mini\nenvs", "node \"mini\""},
        {"process-model-file.md", ".pr.m", "open process mini\nenvs", "process \"mini\""},
        {"packet-format-file.md", ".pk.m", "open packet mini\nenvs", "packet \"mini\""},
        {"esd-model-file.md", ".esd.m", "open esd mini\nenvs", "esd \"mini\""},
        {"probe-model-file.md", ".pb.m", "open probe mini\nenvs", "probe \"mini\""},
        {"filter-model-file.md", ".fl.m", "open filter mini\nenvs", "filter \"mini\""},
        {"compiled-filter-file.md", ".fl.x", "filter_run mini - examples/vectors/load.vec",
         "point: 0 "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.document);
        const std::string example = tk::doc_example(c.document);
        ASSERT_FALSE(example.empty()) << "no example";
        Block b{c.document, static_cast<int>(&c - cases) + 1000,
                {"model_dirs . examples/models", c.command}};
        std::filesystem::path dir = temp_.file("block_" + std::to_string(b.line));
        std::filesystem::create_directory(dir);
        std::ofstream(dir / (std::string("mini") + c.suffix)) << example;
        std::string out;
        ASSERT_EQ(run(b, out), 0) << out;
        EXPECT_NE(out.find(c.shows), std::string::npos) << out;
        EXPECT_EQ(out.find("error:"), std::string::npos) << out;
    }
}

/* Every command of the language has its entry in the reference. */
TEST(DocumentsReference, EveryCommandIsDescribed) {
    std::string text = tk::file_text(NME_SOURCE_DIR "/docs/zor-script.md");
    for (const std::string &name : zor::script::command_names())
        EXPECT_NE(text.find("**`" + name), std::string::npos) << name;
}

} // namespace
