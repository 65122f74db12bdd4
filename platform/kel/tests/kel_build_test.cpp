/*
** Tests of the list-combination search: the order in which candidates are
** tried, the meaning of each acceptance code and the empty entries.
*/
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kel.h"

namespace {

/* Levels of small integers (as element addresses), a trace of every
** candidate shown to the procedure, and a rule that picks the answer. */
struct Search {
    std::vector<std::vector<long>> values;
    std::vector<std::string> trace;
    int (*rule)(const std::vector<long> &cand) = nullptr;

    static std::vector<long> of(KelT_Ll_Desc *cand) {
        std::vector<long> v;
        for (int i = 0; i < cand->count; i++) v.push_back(reinterpret_cast<long>(cand->items[i]));
        return v;
    }
    static int done(KelT_Ll_Desc *cand, void *state) {
        auto *s = static_cast<Search *>(state);
        std::vector<long> v = of(cand);
        std::string t;
        for (long x : v) t += std::to_string(x);
        s->trace.push_back(t);
        return s->rule(v);
    }
    int run(std::vector<long> &answer, long head = 9) {
        KelT_Ll_Desc *levels = Kel_Ll_Create();
        std::vector<KelT_Ll_Desc *> made;
        for (auto &lv : values) {
            KelT_Ll_Desc *l = Kel_Ll_Create();
            for (long x : lv) Kel_Ll_Append_Tail(l, reinterpret_cast<void *>(x));
            Kel_Ll_Append_Tail(levels, l);
            made.push_back(l);
        }
        KelT_Ll_Desc *cand = Kel_Ll_Create();
        Kel_Ll_Append_Tail(cand, reinterpret_cast<void *>(head));
        int r = Kel_Ll_Build_List(levels, cand, done, this);
        answer = of(cand);
        for (auto *l : made) Kel_Ll_Destroy(l);
        Kel_Ll_Destroy(levels);
        Kel_Ll_Destroy(cand);
        return r;
    }
};

TEST(KelBuildList, DepthFirstInListOrderWithTheEmptyEntryLast) {
    Search s;
    s.values = {{1, 2}, {3}};
    s.rule = [](const std::vector<long> &) { return 3; }; /* never an answer */
    std::vector<long> answer;
    EXPECT_EQ(s.run(answer), -1);
    EXPECT_EQ(answer, (std::vector<long>{9})); /* the head alone, as given */
    std::vector<std::string> want = {"91", "913", "910", "92", "923", "920", "90", "903", "900"};
    EXPECT_EQ(s.trace, want);
}

TEST(KelBuildList, AnswerStopsAndKeepsTheCandidate) {
    Search s;
    s.values = {{1, 2}, {3, 4}};
    s.rule = [](const std::vector<long> &c) {
        return c.size() == 3 && c[1] == 2 && c[2] == 4 ? 4 : 0;
    };
    std::vector<long> answer;
    EXPECT_EQ(s.run(answer), 1);
    EXPECT_EQ(answer, (std::vector<long>{9, 2, 4}));
    EXPECT_EQ(s.trace.back(), "924");
}

TEST(KelBuildList, DropTriesTheNextElementOfTheSameLevel) {
    Search s;
    s.values = {{1, 2}, {3}};
    /* 1 is dropped at once: no candidate ever extends it. */
    s.rule = [](const std::vector<long> &c) { return c.size() == 2 && c[1] == 1 ? 2 : 3; };
    std::vector<long> answer;
    s.run(answer);
    for (const std::string &t : s.trace) EXPECT_FALSE(t.size() > 2 && t[1] == '1') << t;
    EXPECT_EQ(s.trace[0], "91");
    EXPECT_EQ(s.trace[1], "92");
}

TEST(KelBuildList, EmptyLevelsAndBadArguments) {
    Search s;
    s.values = {{}, {5}};
    s.rule = [](const std::vector<long> &c) { return c.size() == 3 && c[2] == 5 ? 4 : 0; };
    std::vector<long> answer;
    EXPECT_EQ(s.run(answer), 1); /* an empty level still offers its empty entry */
    EXPECT_EQ(answer, (std::vector<long>{9, 0, 5}));
    KelT_Ll_Desc *levels = Kel_Ll_Create();
    KelT_Ll_Desc *cand = Kel_Ll_Create();
    EXPECT_EQ(Kel_Ll_Build_List(levels, cand, Search::done, &s), -1);
    EXPECT_EQ(Kel_Ll_Build_List(nullptr, cand, Search::done, &s), -1);
    Kel_Ll_Destroy(levels);
    Kel_Ll_Destroy(cand);
}

} // namespace
