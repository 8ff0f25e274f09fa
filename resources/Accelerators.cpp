// Accelerator tables: 128 main frame, 223 container in place, 30997 print preview.
#include "resources/ResourceTables.h"

#include <iterator>

namespace twres {

namespace {

// Windows virtual-key numbers of the keys used below.
enum Key : uint16_t {
    Tab = 0x09, Enter = 0x0D, Escape = 0x1B, PageUp = 0x21, PageDown = 0x22,
    Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28, Delete = 0x2E,
    F1 = 0x70, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

constexpr uint16_t None = 0;
constexpr uint16_t Ctrl = TwAccelControl;
constexpr uint16_t Alt = TwAccelAlt;
constexpr uint16_t CtrlShift = TwAccelControl | TwAccelShift;

constexpr TwAccelerator kMainFrame[] = {
    {Ctrl, 'C', 57634},       {Ctrl, 'X', 57635},       {Alt, Delete, 33232},    {Ctrl, 'J', 32794},
    {Ctrl, 'V', 57637},       {Ctrl, 'Y', 57644},       {Ctrl, 'F', 57641},      {Ctrl, 'A', 57642},
    {None, Tab, 33233},       {None, F2, 32796},        {Ctrl, 'Z', 57643},      {Ctrl, 'N', 33261},
    {Ctrl, 'O', 57601},       {Ctrl, 'P', 57607},       {Ctrl, 'S', 57603},      {CtrlShift, Left, 32875},
    {CtrlShift, Down, 32873}, {CtrlShift, Right, 32874}, {CtrlShift, Up, 32872}, {Alt, Down, 33250},
    {Alt, Enter, 32857},      {None, F1, 57667},        {Ctrl, 'H', 32850},      {None, F12, 32849},
    {Ctrl, 'I', 32840},       {Ctrl, 'D', 33048},       {Ctrl, 'T', 32844},      {Ctrl, F5, 33068},
    {None, F9, 33020},        {None, F7, 33216},        {None, F11, 32927},      {None, F3, 32809},
    {Ctrl, '1', 33018},       {Ctrl, '2', 32827},       {Ctrl, '3', 33231},      {Ctrl, '4', 32871},
    {Ctrl, '5', 32829},       {Ctrl, '6', 33050},       {None, F6, 32806},       {None, F5, 32807},
};

constexpr TwAccelerator kContainerInPlace[] = {
    {None, Escape, 32768}, {Ctrl, 'N', 33261}, {Ctrl, 'O', 57601}, {Ctrl, 'P', 57607}, {Ctrl, 'S', 57603},
};

constexpr TwAccelerator kPrintPreview[] = {
    {None, PageDown, 58114}, {None, PageUp, 58115}, {None, Escape, 58112},
};

constexpr TwAcceleratorTable kTables[] = {
    {128, kMainFrame, std::size(kMainFrame)},
    {223, kContainerInPlace, std::size(kContainerInPlace)},
    {30997, kPrintPreview, std::size(kPrintPreview)},
};

} // namespace

Table<TwAcceleratorTable> Accelerators()
{
    return MakeTable(kTables);
}

} // namespace twres
