/*
** The traffic data library stand-in: a list's set over whole and partly
** covered elements, with and without a procedure; the manager's pairs,
** copies handed in and out, its modification pass and its merge by mode;
** the traffic file read back as written, and its reader's refusals, which
** leave the manager as it was.
*/
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kel.h"
#include "nme_testkit.h"
#include "wyt.h"

namespace {

using Elems = std::vector<std::vector<double>>;

// Exercises traffic lists and their manager through the calls a user of the library makes. elems
// and list_of turn a list into rows of start, end, bits and packets and back, and walk does the
// like for a whole manager, so one expectation can compare everything held. The fixture gives the
// saving tests a temporary folder and keeps the errors they provoke off the output. get_data hands
// out a list that the caller owns, which is why the tests delete each one they get.
Elems elems(const WytT_Data_List &l) {
    Elems out;
    for (int i = 0; i < l.size(); i++)
        out.push_back({l[i]->get_start_time(), l[i]->get_end_time(), l[i]->get_bits(),
                       l[i]->get_packets()});
    return out;
}
// The rows have to be in time order and apart from each other, since append throws for an element
// that overlaps the last one.
WytT_Data_List list_of(const Elems &e) {
    WytT_Data_List l(true);
    for (const auto &v : e) l.append(v[0], v[1], v[2], v[3]);
    return l;
}

class Wyt : public ::testing::Test {
protected:
    // As a member it exists before SetUp runs, which passes its name on.
    tk::Temp_Dir temp_{"wyt"};
    void SetUp() override {
        const char *dirs[] = {temp_.c_str()};
        ASSERT_EQ(Kel_Tfile_Dirs_Set(1, dirs), 1);
        KelX_Error_Echo_Set(0);
        // Errors are collected across tests, so they are emptied here; a text found later then
        // comes from the test itself.
        KelX_Errors_Clear();
    }
    void TearDown() override {
        // Undoes what SetUp changed for the whole process, so that no later test is left with this
        // test's folder.
        Kel_Tfile_Dirs_Set(0, nullptr);
        KelX_Error_Echo_Set(1);
    }
    std::string path(const std::string &name) { return temp_.file(name + ".wyt"); }
};

// Gets the old bits and packets and returns the new ones through the last two references. It
// ignores the values handed to set, so the 7 and 1 of the test below do not show up where it is
// used.
void doubled(double, double, double ob, double op, double, double, double &nb, double &np) {
    nb = ob * 2;
    np = op * 2;
}

TEST_F(Wyt, SetMakesTheRangeOneElementOrHandsEachElementToItsProcedure) {
    // An element that is cut shares its data out by time. Setting 12 to 14 inside {10, 20, 200,
    // 20} leaves 2/10 before it, which is 40 bits, and 6/10 after it, which is 120.
    const Elems base = {{0, 10, 100, 10}, {10, 20, 200, 20}, {30, 40, 50, 5}};
    struct Case {
        const char *what;
        double from, to;
        // With a procedure the range is not made one element: each piece inside it is changed by
        // itself and gaps stay gaps. From 5 to 35 the last element gives up half its 50 bits,
        // which double to 50, and keeps 25 from 35 to 40.
        WytT_Set_Proc proc;
        Elems expected;
    } cases[] = {
        {"a gap", 20, 30, nullptr, {{0, 10, 100, 10}, {10, 20, 200, 20}, {20, 30, 7, 1}, {30, 40, 50, 5}}},
        {"one element whole", 10, 20, nullptr, {{0, 10, 100, 10}, {10, 20, 7, 1}, {30, 40, 50, 5}}},
        {"parts of two", 5, 15, nullptr,
         {{0, 5, 50, 5}, {5, 15, 7, 1}, {15, 20, 100, 10}, {30, 40, 50, 5}}},
        {"inside one", 12, 14, nullptr,
         {{0, 10, 100, 10}, {10, 12, 40, 4}, {12, 14, 7, 1}, {14, 20, 120, 12}, {30, 40, 50, 5}}},
        {"past the last", 50, 60, nullptr, {{0, 10, 100, 10}, {10, 20, 200, 20}, {30, 40, 50, 5}, {50, 60, 7, 1}}},
        {"before the first, touching it", -10, 0, nullptr,
         {{-10, 0, 7, 1}, {0, 10, 100, 10}, {10, 20, 200, 20}, {30, 40, 50, 5}}},
        {"a procedure, over a gap and parts", 5, 35, doubled,
         {{0, 5, 50, 5}, {5, 10, 100, 10}, {10, 20, 400, 40}, {30, 35, 50, 5}, {35, 40, 25, 2.5}}},
    };
    for (const Case &c : cases) {
        // set changes the list, so each case starts from a new one.
        WytT_Data_List l = list_of(base);
        l.set(c.from, c.to, 7, 1, c.proc);
        EXPECT_EQ(elems(l), c.expected) << c.what;
    }
    WytT_Data_List l = list_of(base);
    // An empty range, a reversed one and negative bits are all refused, and the comparison after
    // them shows that none of the three calls changed the list.
    EXPECT_THROW(l.set(5, 5, 1, 1), WytT_File_Exception);
    EXPECT_THROW(l.set(5, 4, 1, 1), WytT_File_Exception);
    EXPECT_THROW(l.set(5, 6, -1, 1), WytT_File_Exception);
    EXPECT_EQ(elems(l), base);
    WytT_Data_Element e;
    // An element includes its start and not its end: time 10 belongs to the second element, 9.999
    // to the first, and 40 to none. The copy of the element is optional.
    EXPECT_EQ(l.find_overlap(10, &e), l[1]);
    EXPECT_EQ(e.get_bits(), 200);
    EXPECT_EQ(l.find_overlap(9.999, nullptr), l[0]);
    EXPECT_EQ(l.find_overlap(25), nullptr);
    EXPECT_EQ(l.find_overlap(40), nullptr);
    EXPECT_EQ(l.head()->get_range(), 10);
    EXPECT_EQ(l.tail()->get_start_time(), 30);
    EXPECT_THROW(l.append(35, 50, 1, 1), WytT_File_Exception); /* overlaps the last */
}

TEST_F(Wyt, PairsTakeCopiesAndGiveCopies) {
    WytT_Manager m(0);
    EXPECT_FALSE(m.need_saving());
    int a = m.add_mapping("top.a"), b = m.add_mapping("top.b");
    // A name that is known already gives back its id and makes no new location.
    EXPECT_EQ(m.add_mapping("top.a"), a);
    EXPECT_EQ(m.get_location_id("top.b"), b);
    EXPECT_THROW(m.get_location_id("top.none"), WytT_File_Exception);
    // No location has the id 99, and only a known location can be made a source.
    EXPECT_THROW(m.add_source(99), WytT_File_Exception);
    WytT_Data_List clip = list_of({{0, 1, 8, 1}});
    m.insert_data(a, b, &clip);
    m.insert_data(b, a, &clip); /* a clipboard pasted twice */
    // Changes the caller's list after it was handed in twice. The data read back next still has 8
    // bits, so the manager does not share it.
    clip.set(0, 1, 99, 9);
    WytT_Data_List *got = m.get_data(a, b);
    EXPECT_EQ(elems(*got), (Elems{{0, 1, 8, 1}}));
    delete got;
    // Nothing called add_source successfully: inserting data made both locations sources, and each
    // the other's destination.
    EXPECT_EQ(m.get_num_sources(), 2);
    EXPECT_EQ(m.get_source_id(1), b);
    // There are two sources, so position 2 is past the end and gives -1 instead of throwing.
    EXPECT_EQ(m.get_source_id(2), -1);
    EXPECT_TRUE(m.is_destination_id(a, b));
    EXPECT_EQ(m.get_destination_id(a, 0), b);
    m.remove_data(a, b);
    // A pair without data gives an empty list and not a null pointer.
    got = m.get_data(a, b);
    EXPECT_EQ(got->size(), 0);
    delete got;
    EXPECT_TRUE(m.is_destination_id(a, b)); /* the pair stays, empty */
    // Takes the location out in both roles: it is no longer a source, and b loses its one
    // destination.
    m.remove_mapping(a);
    EXPECT_FALSE(m.is_source_id(a));
    EXPECT_EQ(m.get_num_destinations(b), 0);
    EXPECT_TRUE(m.need_saving());
}

/* Sources and destinations by position, walked forward, backward and
** again after each kind of change, name what the manager holds then. */
TEST_F(Wyt, PositionsFollowEveryChange) {
    WytT_Manager m(0);
    std::vector<int> id;
    for (const char *n : {"a", "b", "c", "d", "e"}) id.push_back(m.add_mapping(n));
    WytT_Data_List one = list_of({{0, 1, 8, 1}});
    // Leaves out c, so that a destination can later be added in the middle.
    for (int d : {1, 3, 4}) m.insert_data(id[0], id[d], &one);
    m.insert_data(id[2], id[0], &one);
    /* What position j names: the j-th id in order, as a fresh walk finds. */
    auto destinations = [&m](int s) {
        std::vector<int> out;
        for (int j = 0; j < m.get_num_destinations(s); j++) out.push_back(m.get_destination_id(s, j));
        return out;
    };
    auto sources = [&m] {
        std::vector<int> out;
        for (int i = 0; i < m.get_num_sources(); i++) out.push_back(m.get_source_id(i));
        return out;
    };
    EXPECT_EQ(sources(), (std::vector<int>{id[0], id[2]}));
    EXPECT_EQ(destinations(id[0]), (std::vector<int>{id[1], id[3], id[4]}));
    EXPECT_EQ(m.get_destination_id(id[0], 2), id[4]);
    EXPECT_EQ(m.get_destination_id(id[0], 0), id[1]) << "back to the first";
    // Positions outside 0 to 2 give -1 on both sides.
    EXPECT_EQ(m.get_destination_id(id[0], 3), -1);
    EXPECT_EQ(m.get_destination_id(id[0], -1), -1);
    EXPECT_EQ(m.get_destination_id(id[2], 0), id[0]) << "another source";
    EXPECT_EQ(m.get_destination_id(id[3], 0), -1) << "no such source";
    // Each change works on what the ones before it left, so the rows cannot be reordered. The
    // first puts c between b and d, which moves d from position 1 to position 2.
    struct Change {
        const char *what;
        std::function<void()> apply;
        // What must hold after the change: all sources, and the destinations of the first
        // location.
        std::vector<int> sources, of_first;
    } const changes[] = {
        {"a destination added before the walked one", [&] { m.add_destination(id[0], id[2]); },
         {id[0], id[2]}, {id[1], id[2], id[3], id[4]}},
        {"a destination removed", [&] { m.remove_destination(id[0], id[1]); }, {id[0], id[2]},
         {id[2], id[3], id[4]}},
        {"data inserted, a copy", [&] { m.insert_data(id[1], id[0], &one); }, {id[0], id[1], id[2]},
         {id[2], id[3], id[4]}},
        {"data moved in", [&] { m.insert_data(id[0], id[0], list_of({{0, 1, 8, 1}})); },
         {id[0], id[1], id[2]}, {id[0], id[2], id[3], id[4]}},
        {"a source added", [&] { m.add_source(id[3]); }, {id[0], id[1], id[2], id[3]},
         {id[0], id[2], id[3], id[4]}},
        {"a source removed", [&] { m.remove_source(id[1]); }, {id[0], id[2], id[3]},
         {id[0], id[2], id[3], id[4]}},
        {"a location removed", [&] { m.remove_mapping(id[3]); }, {id[0], id[2]}, {id[0], id[2], id[4]}},
    };
    for (const Change &c : changes) {
        // Looks up position 1 on both levels before the change. A place in the walk that the
        // manager remembers from here would be wrong afterwards if the change did not take account
        // of it.
        EXPECT_EQ(m.get_destination_id(id[0], 1), destinations(id[0])[1]) << c.what; /* a cursor inside */
        EXPECT_EQ(m.get_source_id(1), sources()[1]) << c.what;
        c.apply();
        /* On from the positions looked up before the change. */
        for (int j = 1; j <= (int)c.of_first.size(); j++)
            EXPECT_EQ(m.get_destination_id(id[0], j), j < (int)c.of_first.size() ? c.of_first[size_t(j)] : -1)
                << c.what << " " << j;
        m.get_source_id(1);
        for (int i = 1; i <= (int)c.sources.size(); i++)
            EXPECT_EQ(m.get_source_id(i), i < (int)c.sources.size() ? c.sources[size_t(i)] : -1) << c.what << " " << i;
        // The full walks start again at position 0, while the checks above went on from position
        // 1.
        EXPECT_EQ(sources(), c.sources) << c.what;
        EXPECT_EQ(destinations(id[0]), c.of_first) << c.what;
    }
    /* A read in place of the data, and a merge into it. */
    WytT_Manager other(0);
    // Neither name is known to m, so the merge has to give them ids after the existing ones, and x
    // becomes the last source.
    int ox = other.add_mapping("x"), oy = other.add_mapping("y");
    other.insert_data(ox, oy, &one);
    EXPECT_EQ(destinations(id[0]).size(), 3u);
    m.merge(other, 2);
    EXPECT_EQ(sources(), (std::vector<int>{id[0], id[2], m.get_location_id("x")}));
    // The temporary text lives until the call is over, so the pointer into it stays good. Reading
    // replaces everything held: of the sources only x is left.
    m.read_text(other.file_text().data(), other.file_text().size(), "other");
    EXPECT_EQ(m.get_num_sources(), 1);
    EXPECT_EQ(m.get_location_name(m.get_source_id(0)), std::string("x"));
    EXPECT_EQ(m.get_destination_id(m.get_source_id(0), 0), m.get_location_id("y"));
    EXPECT_EQ(m.get_destination_id(m.get_source_id(0), 1), -1);
}

/* A list moved in leaves the caller's empty; the manager holds it as a
** copy would. */
TEST_F(Wyt, DataMovedInIsTheManagers) {
    WytT_Manager m(0);
    int a = m.add_mapping("a"), b = m.add_mapping("b");
    WytT_Data_List l = list_of({{0, 1, 8, 1}, {1, 2, 16, 2}});
    // The list is looked at again after the move on purpose: being left empty is part of what the
    // call promises.
    m.insert_data(a, b, std::move(l));
    EXPECT_EQ(l.size(), 0);
    WytT_Data_List *got = m.get_data(a, b);
    EXPECT_EQ(elems(*got), (Elems{{0, 1, 8, 1}, {1, 2, 16, 2}}));
    delete got;
    EXPECT_TRUE(m.need_saving());
    // The source is known here and the destination is not, so the form that moves the list checks
    // the destination too.
    EXPECT_THROW(m.insert_data(a, 99, list_of({})), WytT_File_Exception);
}

/* A merge gives the other's new names ids in the order it meets them:
** its sources in order, each with its destinations. */
TEST_F(Wyt, AMergeNumbersNewNamesAsItMeetsThem) {
    WytT_Manager mine(0);
    mine.add_mapping("a");
    WytT_Manager other(0);
    // Ids count up from 0 in each manager, so here z is 0, y is 1, a is 2 and x is 3. The merge
    // therefore meets z, then its destinations a and x, then y, although z's data for x was
    // inserted before that for a.
    int z = other.add_mapping("z"), y = other.add_mapping("y"), a = other.add_mapping("a"), x = other.add_mapping("x");
    WytT_Data_List one = list_of({{0, 1, 8, 1}});
    other.insert_data(z, x, &one);
    other.insert_data(z, a, &one);
    other.insert_data(y, x, &one);
    mine.merge(other, 0);
    EXPECT_EQ(mine.get_location_id("a"), 0);
    EXPECT_EQ(mine.get_location_id("z"), 1);
    EXPECT_EQ(mine.get_location_id("a"), 0) << "known already";
    EXPECT_EQ(mine.get_location_id("x"), 2) << "z's destinations: a (known), then x";
    EXPECT_EQ(mine.get_location_id("y"), 3);
}

/* Every pair by name, walked by position: sources, then each source's
** destinations, as a caller sees them. */
std::vector<std::pair<std::string, Elems>> walk(const WytT_Manager &m) {
    std::vector<std::pair<std::string, Elems>> out;
    for (int i = 0; i < m.get_num_sources(); i++) {
        const int s = m.get_source_id(i);
        out.push_back({m.get_location_name(s), {}}); /* a source, even without destinations */
        for (int j = 0; j < m.get_num_destinations(s); j++) {
            const int d = m.get_destination_id(s, j);
            // A new list in each round; elems copies its numbers out before it is deleted.
            WytT_Data_List *got = m.get_data(s, d);
            out.push_back({std::string(m.get_location_name(s)) + ">" + m.get_location_name(d), elems(*got)});
            delete got;
        }
    }
    return out;
}

/* Pairs handed in in any order are held, walked and written in id order,
** as pairs handed in in order are. */
TEST_F(Wyt, PairsInAnyOrderAreHeldInIdOrder) {
    const char *names[] = {"a", "b", "c", "d", "e"};
    // The numbers serve as ids directly, which works because a new manager numbers the five names
    // from 0 in the order they are added.
    const std::vector<std::pair<int, int>> pairs = {{0, 1}, {0, 3}, {0, 4}, {2, 0}, {2, 2}, {3, 1}, {4, 4}};
    struct Case {
        const char *what;
        std::vector<size_t> order; /* into pairs */
    } cases[] = {
        {"in order", {0, 1, 2, 3, 4, 5, 6}},
        {"backward", {6, 5, 4, 3, 2, 1, 0}},
        {"the middle first", {3, 1, 5, 0, 6, 2, 4}},
    };
    std::string first_text;
    for (const Case &c : cases) {
        WytT_Manager m(0);
        for (const char *n : names) m.add_mapping(n);
        for (size_t k : c.order) {
            // The bits spell out the pair, so data filed under the wrong one shows: {2, 0} holds
            // 20 and {3, 1} holds 31.
            WytT_Data_List l = list_of({{0, 1, double(10 * pairs[k].first + pairs[k].second), 1}});
            // Mixes the two ways of handing in data, a copy for odd indexes and a move for even
            // ones, as both have to find the right place.
            if (k % 2) m.insert_data(pairs[k].first, pairs[k].second, &l);
            else m.insert_data(pairs[k].first, pairs[k].second, std::move(l));
        }
        m.add_source(1); /* a source of no destination, between others */
        const auto w = walk(m);
        const std::vector<std::pair<std::string, Elems>> expected = {
            {"a", {}}, {"a>b", {{0, 1, 1, 1}}}, {"a>d", {{0, 1, 3, 1}}}, {"a>e", {{0, 1, 4, 1}}},
            {"b", {}}, {"c", {}}, {"c>a", {{0, 1, 20, 1}}}, {"c>c", {{0, 1, 22, 1}}},
            {"d", {}}, {"d>b", {{0, 1, 31, 1}}}, {"e", {}}, {"e>e", {{0, 1, 44, 1}}}};
        EXPECT_EQ(w, expected) << c.what;
        for (const auto &p : pairs) EXPECT_TRUE(m.is_destination_id(p.first, p.second)) << c.what;
        // Both are pairs of known locations that were never connected; location 1 is even a
        // source, but one without destinations.
        EXPECT_FALSE(m.is_destination_id(0, 2)) << c.what;
        EXPECT_FALSE(m.is_destination_id(1, 0)) << c.what;
        // The first case sets the text that the other orders have to reproduce byte for byte.
        if (first_text.empty()) first_text = m.file_text();
        EXPECT_EQ(m.file_text(), first_text) << c.what;
        /* What is read back walks the same. */
        WytT_Manager r(0);
        // Kept in a variable so that the pointer and the size come from the same text.
        const std::string t = m.file_text();
        r.read_text(t.data(), t.size(), "case");
        EXPECT_EQ(walk(r), expected) << c.what;
    }
    /* A file whose sources and destinations are listed out of id order. */
    const std::string text =
        "{\"format\": \"nme-traffic\", \"locations\": [{\"id\": 7, \"name\": \"x\"}, "
        "{\"id\": 3, \"name\": \"y\"}, {\"id\": 5, \"name\": \"z\"}], \"sources\": ["
        "{\"destinations\": [{\"elements\": [[0, 1, 2, 3]], \"id\": 5}, "
        "{\"elements\": [], \"id\": 3}], \"id\": 7}, "
        "{\"destinations\": [], \"id\": 3}], \"version\": 1}";
    // The ids of the file are kept, and the order of its lists is not: y with id 3 comes before x
    // with id 7, and among x's destinations y comes before z with id 5.
    WytT_Manager r(0);
    r.read_text(text.data(), text.size(), "unordered");
    EXPECT_EQ(walk(r), (std::vector<std::pair<std::string, Elems>>{
                           {"y", {}}, {"x", {}}, {"x>y", {}}, {"x>z", {{0, 1, 2, 3}}}}));
    // New ids go on after the highest one in use, 7, and not after the number of locations, which
    // is 3.
    EXPECT_EQ(r.add_mapping("new"), 8);
}

/* A merge of managers whose ids differ: pairs of both folded, pairs of
** the other alone folded with nothing (so 0 under minimum), pairs of this
** one alone kept, new sources and destinations placed among the old. */
TEST_F(Wyt, AMergeFoldsPairsAmongTheOldOnesByMode) {
    struct Case {
        // 0 keeps the larger value, 1 the smaller and 2 the sum, for bits and packets separately.
        // For a>b, 8 and 2 meet 4 and 1, which gives 8 and 2, 4 and 1, or 12 and 3.
        int mode;
        Elems both, theirs_alone;
    } cases[] = {
        {0, {{0, 1, 8, 2}}, {{0, 1, 5, 1}}},
        {1, {{0, 1, 4, 1}}, {{0, 1, 0, 0}}},
        {2, {{0, 1, 12, 3}}, {{0, 1, 5, 1}}},
    };
    for (const Case &c : cases) {
        WytT_Manager mine(0);
        int a = mine.add_mapping("a"), b = mine.add_mapping("b"), cc = mine.add_mapping("c"),
            d = mine.add_mapping("d");
        mine.insert_data(a, b, list_of({{0, 1, 8, 2}}));
        // This pair and d>a exist on this side alone. They keep their values in every mode, even
        // under the minimum, where a pair that only the other side has becomes 0.
        mine.insert_data(a, d, list_of({{0, 1, 1, 1}}));
        mine.insert_data(d, a, list_of({{0, 1, 2, 1}}));
        WytT_Manager other(0);
        // Added in another order than above, so the same id means different names in the two
        // managers, and a merge that matched ids would put the data under the wrong pairs.
        int od = other.add_mapping("d"), ob = other.add_mapping("b"), oc = other.add_mapping("c"),
            oa = other.add_mapping("a"), oe = other.add_mapping("e");
        other.insert_data(oa, ob, list_of({{0, 1, 4, 1}}));  /* both */
        other.insert_data(oa, oc, list_of({{0, 1, 5, 1}}));  /* between a's b and d */
        other.insert_data(oc, oe, list_of({{0, 1, 5, 1}}));  /* a source between a and d, a new name */
        other.insert_data(od, od, list_of({{0, 1, 5, 1}}));  /* before d's a */
        other.add_source(ob);                                /* a source of nothing */
        // Taken before the merge, to show afterwards that the other manager was only read.
        const std::string other_text = other.file_text();
        mine.merge(other, c.mode);
        // The four shared names keep their ids 0 to 3, so the one new name gets 4.
        EXPECT_EQ(mine.get_location_id("e"), 4) << c.mode;
        EXPECT_EQ(walk(mine), (std::vector<std::pair<std::string, Elems>>{
                                  {"a", {}},
                                  {"a>b", c.both},
                                  {"a>c", c.theirs_alone},
                                  {"a>d", {{0, 1, 1, 1}}},
                                  {"b", {}},
                                  {"c", {}},
                                  {"c>e", c.theirs_alone},
                                  {"d", {}},
                                  {"d>a", {{0, 1, 2, 1}}},
                                  {"d>d", c.theirs_alone}}))
            << c.mode;
        EXPECT_EQ(other.file_text(), other_text) << c.mode << ": the other stays";
        EXPECT_TRUE(mine.is_destination_id(cc, mine.get_location_id("e"))) << c.mode;
        EXPECT_TRUE(mine.need_saving());
    }
}

// The user pointer has to point to a double, which is the factor. It is read for every element, so
// it must stay valid while modify_data runs.
void scaled(double, double, double ob, double op, void *user, double &nb, double &np) {
    double f = *static_cast<double *>(user);
    nb = ob * f;
    np = op * f;
}

TEST_F(Wyt, ModifyDataAndMergeByMode) {
    WytT_Manager m(0);
    int a = m.add_mapping("a"), b = m.add_mapping("b");
    WytT_Data_List l = list_of({{0, 10, 100, 10}});
    m.insert_data(a, b, &l);
    double f = 0.5;
    // Half of 100 bits and 10 packets leaves the 50 and 5 expected below.
    m.modify_data(scaled, &f);
    WytT_Data_List *got = m.get_data(a, b);
    EXPECT_EQ(elems(*got), (Elems{{0, 10, 50, 5}}));
    delete got;

    // The two lists overlap from 5 to 10, so the result is cut there. This side's half is worth 25
    // bits and the other's 40, which gives 40, 25 or 65 by mode. Where one side has nothing it
    // counts as 0, so the minimum leaves elements of 0 and does not drop them.
    struct Case {
        int mode;
        Elems expected;
    } cases[] = {
        {0, {{0, 5, 25, 2.5}, {5, 10, 40, 4}, {10, 15, 40, 4}}},
        {1, {{0, 5, 0, 0}, {5, 10, 25, 2.5}, {10, 15, 0, 0}}},
        {2, {{0, 5, 25, 2.5}, {5, 10, 65, 6.5}, {10, 15, 40, 4}}},
    };
    for (const Case &c : cases) {
        WytT_Manager mine(0);
        int x = mine.add_mapping("a"), y = mine.add_mapping("b");
        WytT_Data_List half = list_of({{0, 10, 50, 5}});
        mine.insert_data(x, y, &half);
        WytT_Manager other(0);
        other.add_mapping("zzz"); /* ids differ: names match */
        int ox = other.add_mapping("a"), oy = other.add_mapping("b");
        WytT_Data_List more = list_of({{5, 15, 80, 8}});
        other.insert_data(ox, oy, &more);
        mine.merge(other, c.mode);
        // One pointer serves for both managers, so each list is deleted before the next is
        // fetched.
        got = mine.get_data(x, y);
        EXPECT_EQ(elems(*got), c.expected) << c.mode;
        delete got;
        got = other.get_data(ox, oy);
        EXPECT_EQ(elems(*got), (Elems{{5, 15, 80, 8}})) << "the other stays";
        delete got;
    }
}

/* Two lists folded together: lists of the same intervals (gaps too) and
** lists whose intervals differ in one boundary or in their number, each
** mode. */
TEST_F(Wyt, ListsFoldIntervalByIntervalWhateverTheirShapes) {
    // Has a gap from 20 to 30, which no mode may fill. In the second row the larger bits and the
    // larger packets come from different sides, so the maximum is 60 and 4, a mix of both.
    const Elems grid = {{0, 10, 100, 10}, {10, 20, 40, 4}, {30, 40, 8, 2}};
    const Elems other = {{0, 10, 20, 6}, {10, 20, 60, 2}, {30, 40, 0, 0}};
    struct Case {
        const char *what;
        Elems mine, theirs;
        int mode;
        // In the row of halves the boundaries 5 and 10 cut both lists. From 5 to 10 this side
        // gives half of 100 bits and the other a third of 30, together 60. An interval covered by
        // one side alone stays, even when its values are 0.
        Elems expected;
    } cases[] = {
        {"same intervals, max", grid, other, 0, {{0, 10, 100, 10}, {10, 20, 60, 4}, {30, 40, 8, 2}}},
        {"same intervals, min", grid, other, 1, {{0, 10, 20, 6}, {10, 20, 40, 2}, {30, 40, 0, 0}}},
        {"same intervals, sum", grid, other, 2, {{0, 10, 120, 16}, {10, 20, 100, 6}, {30, 40, 8, 2}}},
        {"the last ends later", grid, {{0, 10, 20, 6}, {10, 20, 60, 2}, {30, 50, 0, 0}}, 2,
         {{0, 10, 120, 16}, {10, 20, 100, 6}, {30, 40, 8, 2}, {40, 50, 0, 0}}},
        {"one interval fewer", grid, {{0, 10, 20, 6}, {10, 20, 60, 2}}, 2,
         {{0, 10, 120, 16}, {10, 20, 100, 6}, {30, 40, 8, 2}}},
        {"halves of one interval", {{0, 10, 100, 10}, {10, 20, 40, 4}}, {{0, 5, 10, 2}, {5, 20, 30, 3}}, 2,
         {{0, 5, 60, 7}, {5, 10, 60, 6}, {10, 20, 60, 6}}},
    };
    for (const Case &c : cases) {
        WytT_Data_List mine = list_of(c.mine);
        const WytT_Data_List theirs = list_of(c.theirs);
        mine.merge(theirs, c.mode);
        EXPECT_EQ(elems(mine), c.expected) << c.what;
        EXPECT_EQ(elems(theirs), c.theirs) << c.what << ": the other stays";
    }
}

TEST_F(Wyt, TheFileReadsBackWhatWasWrittenAndAttachmentFollowsTheCalls) {
    WytT_Manager m(0);
    // The quotes and the backslash have to be escaped in the file and come back unchanged.
    int a = m.add_mapping("top.\"quoted\"\\name"), b = m.add_mapping("top.b");
    // Values that a short decimal form could lose: the fraction 0.1 and the very large 1e300. The
    // second element has a gap before it and no data.
    WytT_Data_List l = list_of({{0, 0.1, 1e300, 3}, {0.5, 2.25, 0, 0}});
    m.insert_data(a, b, &l);
    // A source without destinations has to survive the file too, which is checked on the manager
    // read back.
    m.add_source(b);
    EXPECT_THROW(m.save(), WytT_File_Exception); /* attached to no file */
    m.save_as("P-s");
    EXPECT_TRUE(m.need_saving()); /* a copy elsewhere: still to save */
    EXPECT_EQ(m.attached_name(), "");
    // Constructing with a name reads that file and attaches to it, and the data then counts as
    // saved.
    WytT_Manager r("P-s");
    EXPECT_EQ(r.attached_name(), "P-s");
    EXPECT_FALSE(r.need_saving());
    EXPECT_EQ(r.file_text(), m.file_text());
    EXPECT_EQ(r.get_location_name(r.get_location_id("top.\"quoted\"\\name")),
              std::string("top.\"quoted\"\\name"));
    EXPECT_TRUE(r.is_source_id(b));
    r.detach();
    EXPECT_EQ(r.attached_name(), "");
    // Attaching changes the target of save and reads nothing: the data from P-s plus the new name
    // is what P-t holds afterwards.
    r.attach("P-t");
    r.add_mapping("new");
    r.save();
    EXPECT_FALSE(r.need_saving());
    WytT_Manager t("P-t");
    // The file read first held two locations with the ids 0 and 1, so the added one is 2.
    EXPECT_EQ(t.get_location_id("new"), 2);
    EXPECT_EQ(t.add_mapping("another"), 3); /* ids go on after the last */
    // A name with a slash is refused, and the attachment made before stays.
    EXPECT_THROW(r.attach("a/b"), WytT_File_Exception);
    EXPECT_EQ(r.attached_name(), "P-t");
    EXPECT_THROW(WytT_Manager("none"), WytT_File_Exception);
    /* A name the file could not hold is not taken; one that is UTF-8 is. */
    EXPECT_THROW(t.add_mapping("top.\xff"), WytT_File_Exception);
    // The next id after 3, so the name refused just before used none up.
    EXPECT_EQ(t.add_mapping("top.\xc3\xa9"), 4);
    t.save();
    WytT_Manager u("P-t");
    EXPECT_EQ(u.get_location_id("top.\xc3\xa9"), 4);
    // Looking up a name that could not be stored fails like looking up an unknown one.
    EXPECT_THROW(u.get_location_id("top.\xff"), WytT_File_Exception);
}

TEST_F(Wyt, TheReaderRefusesBadTrafficAndKeepsWhatItHad) {
    // Builds a complete traffic file around the given parts, so that a row differs from a good
    // file in one respect only. The version is 1 unless a row sets it.
    auto file = [](const std::string &locs, const std::string &sources, int version = 1) {
        return "{\"format\": \"nme-traffic\", \"locations\": [" + locs + "], \"sources\": [" +
               sources + "], \"version\": " + std::to_string(version) + "}";
    };
    const std::string two = "{\"id\": 0, \"name\": \"a\"}, {\"id\": 1, \"name\": \"b\"}";
    // One source with id 0 and one destination with id 1. Rows that list only one of the two
    // locations leave the other id without a name.
    auto pair = [](const std::string &elements) {
        return "{\"destinations\": [{\"elements\": [" + elements + "], \"id\": 1}], \"id\": 0}";
    };
    struct Case {
        const char *what;
        std::string text;
        // A part of the printed error that must be found, since the thrown exception itself is not
        // looked at. It is empty for the good row.
        const char *reason;
    } cases[] = {
        {"good", file(two, pair("[0, 1, 2, 3], [1, 2, 0, 0]")), ""},
        {"a foreign file", "{\"format\": \"nme-project\", \"version\": 1}", "not a traffic file"},
        {"a later version", file(two, "", 2), "later release"},
        {"version 0", file(two, "", 0), "is unknown"},
        {"an end before its start", file(two, pair("[5, 4, 1, 1]")), "end is not after its start"},
        {"an end at its start", file(two, pair("[5, 5, 1, 1]")), "end is not after its start"},
        {"negative bits", file(two, pair("[0, 1, -1, 1]")), "negative"},
        {"infinite packets", file(two, pair("[0, 1, 1, 1e999]")), "malformed"},
        {"overlapping elements", file(two, pair("[0, 2, 1, 1], [1, 3, 1, 1]")), "overlap"},
        {"elements out of order", file(two, pair("[5, 6, 1, 1], [0, 1, 1, 1]")), "overlap"},
        {"an element of three values", file(two, pair("[0, 1, 2]")), "[start, end, bits, packets]"},
        {"a source naming no location", file("{\"id\": 1, \"name\": \"b\"}", pair("")), "names no location"},
        {"a destination naming no location", file("{\"id\": 0, \"name\": \"a\"}", pair("")),
         "names no location"},
        {"two locations of one name", file("{\"id\": 0, \"name\": \"a\"}, {\"id\": 1, \"name\": \"a\"}", ""),
         "two locations are named"},
        {"a negative id", file("{\"id\": -1, \"name\": \"a\"}", ""), "not an id"},
        {"too deep", std::string(300, '[') + std::string(300, ']'), "nested too deeply"},
        {"not JSON", "{\"format\": ", "malformed"},
    };
    for (const Case &c : cases) {
        WytT_Manager m(0);
        // Gets the id 0 and is the mark for both outcomes: it has to be there after a refusal and
        // gone after a good read.
        m.add_mapping("kept");
        // Otherwise the reason printed for an earlier row could satisfy the search in this one.
        KelX_Errors_Clear();
        bool good = std::string(c.what) == "good";
        if (good) {
            EXPECT_NO_THROW(m.read_text(c.text.data(), c.text.size(), "case")) << c.what;
            EXPECT_EQ(m.get_location_id("b"), 1);
            EXPECT_THROW(m.get_location_id("kept"), WytT_File_Exception); /* the file's now */
            continue;
        }
        EXPECT_THROW(m.read_text(c.text.data(), c.text.size(), "case"), WytT_File_Exception)
            << c.what;
        // Each refusal prints the same opening text as well as its own reason, and the two are
        // looked for separately.
        EXPECT_NE(tk::errors_text().find("Traffic file cannot be read:"), std::string::npos)
            << c.what;
        EXPECT_NE(tk::errors_text().find(c.reason), std::string::npos)
            << c.what << ": " << tk::errors_text();
        EXPECT_EQ(m.get_location_id("kept"), 0) << c.what;
    }
}

} // namespace
