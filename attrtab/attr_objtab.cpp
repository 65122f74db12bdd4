/*
** The object tables of the attribute definition library.
**
** Each row names a static definition array, the run-time array the object
** library fills from it, the number of definitions, the kind's
** unhinted-attribute count word and the object type id (the row's
** position).
*/
#include "attrtab.h"

/* A built row: <name>_Static_Attr_Def, <name>_Attr_Def and the count. */
#define ROW(id, name, count, flag)                                                                 \
    { name##_Static_Attr_Def, name##_Attr_Def, count, nullptr, id, flag }
/* A built row whose kind also has an unhinted-attribute count word. */
#define ROW_U(id, name, count, flag)                                                               \
    { name##_Static_Attr_Def, name##_Attr_Def, count, &name##_Unhint_Attr_Count, id, flag }
extern "C" {

AttrT_Object_Row ZorI_Object_Table[ZorC_Object_Table_Count] = {
    ROW(0, ExI_Simset, ExC_Simset_Attr_Count, 0),
    ROW(1, FiI_Conn, FiC_Conn_Attr_Count, 0),
    ROW(2, FiI_Elem, FiC_Elem_Attr_Count, 0),
    ROW(3, FiI_P_Avg_Mov, 1, 0),
    ROW(4, FiI_P_Delay, 1, 0),
    ROW(5, FiI_P_Exp, 1, 0),
    ROW(6, FiI_P_Gain, 1, 0),
    ROW(7, FiI_P_Limit, 2, 0),
    ROW(8, FiI_P_Shift, 1, 0),
    ROW(9, FiI_P_Value, 1, 0),
    ROW(10, FiI_P_Window, 2, 0),
    ROW(11, NdI_Ant, 10, 0),
    ROW(12, NdI_Assoc, 6, 0),
    ROW(13, NdI_Burx, 6, 0),
    ROW(14, NdI_Burxch, 2, 0),
    ROW(15, NdI_Butx, 5, 0),
    ROW(16, NdI_Butxch, 2, 0),
    ROW(17, NdI_Cgen, 14, 0),
    ROW(18, NdI_Igen, 13, 0),
    ROW_U(19, NdI_Proc, 12, 0),
    ROW(20, NdI_Ptrx, 6, 0),
    ROW(21, NdI_Ptrxch, 2, 0),
    ROW(22, NdI_Pttx, 5, 0),
    ROW(23, NdI_Pttxch, 2, 0),
    ROW_U(24, NdI_Queue, 13, 0),
    ROW(25, NdI_Rarx, 16, 0),
    ROW(26, NdI_Rarxch, 6, 0),
    ROW(27, NdI_Ratx, 12, 0),
    ROW(28, NdI_Ratxch, 6, 0),
    ROW(29, NdI_Stat, 17, 0),
    ROW(30, NdI_Strm, 10, 0),
    ROW(31, NdI_Subq, 2, 0),
    ROW_U(32, NdI_Esys, 15, 0),
    ROW_U(33, NtI_Bus, 22, 0),
    ROW_U(34, NtI_Node_Fix, 14, 0),
    ROW_U(35, NtI_Node_Mob, 19, 0),
    ROW_U(36, NtI_Node_Sat, 18, 0),
    ROW_U(37, NtI_Ptdup, 24, 0),
    ROW_U(38, NtI_Ptsimp, 22, 0),
    ROW(39, NtI_Subnet_Fix, 14, 0),
    ROW(40, NtI_Subnet_Mob, 20, 0),
    ROW(41, NtI_Subnet_Sat, 19, 0),
    ROW_U(42, NtI_Tap, 13, 0),
    ROW(43, PbI_Aprobe, 13, 0),
    ROW(44, PbI_Capb, 13, 0),
    ROW(45, PbI_Cprobe, 21, 0),
    ROW(46, PbI_Gspb, 20, 0),
    ROW(47, PbI_Probe_Link, 23, 0),
    ROW(48, PbI_Probe_Node, 24, 0),
    ROW(49, PbI_Sapb, 5, 0),
    ROW(50, PbI_Stanpb, 22, 0),
    ROW(51, PrI_State, PrC_State_Attr_Count, 0),
    ROW(52, PrI_Trans, PrC_Trans_Attr_Count, 0),
    ROW(53, AnnotI_Shape, AnnotC_Shape_Attr_Count, 0),
    ROW(54, AnnotI_Line, AnnotC_Line_Attr_Count, 0),
    ROW(55, AnnotI_Text, AnnotC_Text_Attr_Count, 0),
    ROW(56, PkI_Packet_Obj, PkC_Packet_Obj_Attr_Count, 1),
    ROW(57, PkI_Fd_Obj, PkC_Fd_Obj_Attr_Count, 1),
    ROW_U(58, EsdI_Port, EsdC_Port_Attr_Count, 0),
    ROW_U(59, EsdI_Model, EsdC_Model_Attr_Count, 0),
    ROW_U(60, NdI_Queue30, 12, 0),
    ROW(61, PbI_Stanpb30, 18, 0),
    ROW(62, NtI_Subnet_Fix40, 14, 0),
    ROW(63, NtI_Subnet_Mob40, 20, 0),
    ROW(64, NtI_Subnet_Sat40, 18, 0),
    ROW(65, PbI_Gspb40A, 11, 0),
    ROW(66, PbI_Gspb50A, 13, 0),
    ROW(67, PbI_Gspb50J, 14, 0),
    ROW(68, PbI_Probe_Node40A, 15, 0),
    ROW(69, PbI_Probe_Node50A, 17, 0),
    ROW(70, PbI_Probe_Node50J, 18, 0),
    ROW(71, PbI_Probe_Link40A, 14, 0),
    ROW(72, PbI_Probe_Link50A, 15, 0),
    ROW(73, PbI_Probe_Link50J, 17, 0),
    ROW(74, PbI_Stanpb40A, 20, 0),
    ROW(75, PbI_Stanpb50A, 21, 0),
    ROW_U(76, NtI_Node_Mob35, 13, 0),
    ROW_U(77, NtI_Subnet_Fix35, 15, 0),
    ROW_U(78, NtI_Node_Sat35, 14, 0),
    ROW(79, PbI_Cprobe51A, 19, 0),
    ROW_U(80, NtI_Node_Sat51A, 16, 0),
    ROW(81, NtI_Subnet_Sat51A, 18, 0),
    ROW_U(82, NtI_Bus60C, 20, 0),
    ROW_U(83, NtI_Node_Fix60C, 13, 0),
    ROW_U(84, NtI_Node_Mob60C, 18, 0),
    ROW_U(85, NtI_Node_Sat60C, 17, 0),
    ROW_U(86, NtI_Ptdup60C, 22, 0),
    ROW_U(87, NtI_Ptsimp60C, 20, 0),
    ROW_U(88, NtI_Tap60C, 11, 0),
    ROW_U(89, NtI_Bus60K, 22, 0),
    ROW_U(90, NtI_Ptdup60K, 24, 0),
    ROW_U(91, NtI_Ptsimp60K, 22, 0),
    ROW_U(92, NtI_Tap60K, 13, 0),
};
const int ZorI_Object_Table_Count = ZorC_Object_Table_Count;

/* Copies of rows 11 to 42, 51, 52, 58, 59, 53, 54 and 55, in that order. */
AttrT_Object_Row VanI_Object_Table[VanC_Object_Table_Count] = {
#define VAN(id) ZorI_Object_Table[id]
    VAN(11), VAN(12), VAN(13), VAN(14), VAN(15), VAN(16), VAN(17), VAN(18), VAN(19), VAN(20),
    VAN(21), VAN(22), VAN(23), VAN(24), VAN(25), VAN(26), VAN(27), VAN(28), VAN(29), VAN(30),
    VAN(31), VAN(32), VAN(33), VAN(34), VAN(35), VAN(36), VAN(37), VAN(38), VAN(39), VAN(40),
    VAN(41), VAN(42), VAN(51), VAN(52), VAN(58), VAN(59), VAN(53), VAN(54), VAN(55),
#undef VAN
};
const int VanI_Object_Table_Count = VanC_Object_Table_Count;

} /* extern "C" */
