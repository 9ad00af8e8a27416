// Detection-name classes and content types to the dictionary words that name them.
#include "module/module_interface.h"

// The keys are not in order: 1, 2, 3 and 4 stand among the forties. A binary search or an index by
// class would fail. Classes 7 and 11 share word 1361, so a word does not identify its class.
const NameTableRow kDetectionNameTable[51] = {
    {5, 500},   {6, 435},   {7, 1361},  {8, 1393},  {9, 1264},  {10, 1250}, {11, 1361},
    {12, 1248}, {13, 1350}, {14, 1634}, {15, 367},  {16, 166},  {17, 873},  {18, 1547},
    {19, 709},  {20, 1108}, {21, 1505}, {22, 982},  {23, 1435}, {24, 1576}, {25, 833},
    {26, 1266}, {27, 1604}, {28, 1574}, {29, 1504}, {30, 1409}, {31, 560},  {32, 1126},
    {33, 887},  {34, 277},  {35, 1061}, {36, 303},  {37, 764},  {38, 1351}, {39, 910},
    {40, 735},  {41, 1314}, {42, 508},  {43, 97},   {1, 631},   {44, 1355}, {45, 897},
    {46, 1450}, {47, 1328}, {2, 1670},  {3, 990},   {48, 339},  {4, 1718},  {49, 296},
    {50, 352},  {51, 1568},
};

const NameTableRow kContentTypeNameTable[8] = {
    {1, 1072}, {2, 779}, {3, 905}, {4, 1062}, {5, 1675}, {6, 950}, {7, 623}, {8, 171},
};

// Walks the rows until the class matches, so class 43 gives 97. No row holds word 0, which keeps 0
// free to mean "not found"; negative classes end there too.
u32 detection_name_word(i32 name_class) {
    for (const NameTableRow& row : kDetectionNameTable)
        if (static_cast<i32>(row.key) == name_class) return row.word;
    return 0;
}
