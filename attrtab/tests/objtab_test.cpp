// The object tables: ids, counts and the copies of the second table.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "attrtab.h"

namespace {

TEST(ObjectTable, EveryRowCarriesItsPositionAsId) {
    ASSERT_EQ(ZorI_Object_Table_Count, 93);
    for (int i = 0; i < ZorI_Object_Table_Count; i++) {
        const AttrT_Object_Row &row = ZorI_Object_Table[i];
        EXPECT_EQ(row.type_id, i);
        // Every row names both arrays with a count.
        EXPECT_NE(row.static_defs, nullptr) << "row " << i;
        EXPECT_NE(row.defs, nullptr) << "row " << i;
        EXPECT_GT(row.count, 0) << "row " << i;
        EXPECT_EQ(row.format_flag, (i == 56 || i == 57) ? 1 : 0) << "row " << i;
    }
}

TEST(ObjectTable, EveryKindIsBuiltTheSimulationSetLast) {
    // The simulation set (0), the filter connection, element and parameters
    // (1 to 10), the node model objects (11 to 32) and the release 3.0 queue
    // (60), the network objects (33 to 42 and their earlier releases), the
    // probes (43 to 50 and their earlier releases), the process state and
    // transition (51, 52), the annotations (53 to 55), the packet format and
    // its fields (56, 57), the external system port and model (58, 59).
    for (int i = 0; i < ZorI_Object_Table_Count; i++)
        EXPECT_NE(ZorI_Object_Table[i].static_defs, nullptr) << "row " << i;
    EXPECT_EQ(ZorI_Object_Table[0].static_defs, ExI_Simset_Static_Attr_Def);
    EXPECT_EQ(ZorI_Object_Table[0].defs, ExI_Simset_Attr_Def);
    EXPECT_EQ(obj_attr_def_count_get(0), 29);
}

TEST(ObjectTable, SecondTableCopiesRowsInItsOrder) {
    ASSERT_EQ(VanI_Object_Table_Count, 39);
    std::vector<int> ids;
    for (int id = 11; id <= 42; id++) ids.push_back(id);
    for (int id : {51, 52, 58, 59, 53, 54, 55}) ids.push_back(id);
    ASSERT_EQ((int)ids.size(), VanI_Object_Table_Count);
    for (int i = 0; i < VanI_Object_Table_Count; i++) {
        const AttrT_Object_Row &van = VanI_Object_Table[i];
        const AttrT_Object_Row &zor = ZorI_Object_Table[ids[i]];
        EXPECT_EQ(van.type_id, ids[i]);
        EXPECT_EQ(van.static_defs, zor.static_defs);
        EXPECT_EQ(van.defs, zor.defs);
        EXPECT_EQ(van.count, zor.count);
        EXPECT_EQ(van.unhint_count, zor.unhint_count);
    }
}

} // namespace
