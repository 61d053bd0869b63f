// property_types: the vocabulary of the property list control - its message and
// notification numbers, style bits, mask bits, item types, the colour set and the
// exchange records. Plain data, no Qt.
//
//   PropertyItem      the exchange record of the insert, set and get requests:
//                     `mask` says which fields count; texts travel as a pointer
//                     plus a buffer size (get) and type texts as pointer + length
//   PropertyTypeData  the type-specific half of an item, value fields first
//   PropertySection   a section of items (name, caption, description ...)
//   tColors           the 17 colour slots; kColorNotSet marks a slot as unused
//   FontDescription   the font of an F item (face, height in pixels, weight ...)
//   PropertyNotify    what a notification carries to the parent
//   PropertyRect      a rectangle as left, top, right, bottom (right/bottom excluded)
//
// Colours are 32-bit values with red in the low byte, then green, then blue, then
// a high byte (0xFF000000 = not set). Indexes of items, rows and sections count
// from 1; 0 means none.
#pragma once

#include "data/fixed_text.h"

#include <cstdint>
#include <string>

namespace postvane {

class PropertyList;

// Private messages of the control (decimal numbers; 1424 = first private message).
enum : unsigned {
    PRPM_GETCOLORS = 1424,
    PRPM_SETCOLORS = 1425,
    PRPM_GETDIVIDER = 1426,
    PRPM_SETDIVIDER = 1427,
    PRPM_GETROWHEIGHT = 1428,
    PRPM_SETROWHEIGHT = 1429,
    PRPM_INSERTITEM = 1430,
    PRPM_SETITEM = 1431,
    PRPM_GETITEM = 1432,
    PRPM_DELETEITEM = 1433,
    PRPM_DELETEALL = 1434,
    PRPM_GETSELECTION = 1435,
    PRPM_SELECTITEM = 1436,
    PRPM_GETCOUNT = 1437,
    PRPM_LOADVALUES = 1438,
    PRPM_SAVEVALUES = 1439,
    PRPM_DELETEVALUES = 1440,
    PRPM_RESETVALUES = 1441,
    PRPM_FINDITEM = 1442,
    PRPM_HITTEST = 1443,
    PRPM_ENSUREVISIBLE = 1444,
    PRPM_GETPARTRECT = 1445,
    PRPM_SETMETRIC = 1446,
    PRPM_SETSTATUSTEXT = 1447,
    PRPM_INSERTSECTION = 1448,
    PRPM_SETSECTIONINFO = 1449,
    PRPM_GETSECTIONINFO = 1450,
    PRPM_DELETESECTION = 1451,
    PRPM_FINDSECTION = 1452,
    PRPM_GETSECTIONCOUNT = 1453,
    PRPM_SETCURSECTION = 1454,
    PRPM_GETCURSECTION = 1455,
    PRPM_EDITITEM = 1456,
    PRPM_GETEDITITEM = 1457,
    PRPM_ENDEDIT = 1458,
    PRPM_SETWORDLIST = 1459,
    PRPM_SETIMAGELIST = 1460,
    PRPM_GETIMAGELIST = 1461,
    PRPM_RESET = 1824,
    PRPM_PAINT = 1825,
};

// The window messages the control answers besides its own: the control font, as a
// handle of registerFont (property_resources.h); 0 stands for the default font.
enum : unsigned {
    WM_SETFONT = 0x0030,
    WM_GETFONT = 0x0031,
};

// Notification codes.
enum : int {
    PRPN_BEGINEDIT = 1,
    PRPN_ITEMCHANGED = 2,
    PRPN_GETDISPTEXT = 3,
    PRPN_ENDEDIT = 4,
    PRPN_SELCHANGED = 5,
    PRPN_SECTIONCHANGED = 6,
    NM_CLICK = -2,
    NM_DBLCLK = -3,
    NM_RETURN = -4,
    NM_RCLICK = -5,
    NM_RDBLCLK = -6,
    NM_SETFOCUS = -7,
    NM_KILLFOCUS = -8,
};

// Style bits (low byte of the control's style) and their letters "CLVSBITG".
enum : std::uint8_t {
    PRPS_CLICKEDIT = 1,
    PRPS_LIST = 2,
    PRPS_SIZEDIVIDER = 4,
    PRPS_STATUS = 8,
    PRPS_SECTIONBAR = 16,
    PRPS_IMAGEBOX = 32,
    PRPS_TABITEMS = 64,
    PRPS_GRIDLINES = 128,
};

// Mask bits of PropertyItem.
enum : std::uint32_t {
    PRPF_TYPE = 1,
    PRPF_LABEL = 2,
    PRPF_TIP = 4,
    PRPF_NAME = 8,
    PRPF_SECTION = 16,
    PRPF_DISABLED = 32,
    PRPF_HIDDEN = 64,
    PRPF_HEIGHT = 128,
    PRPF_SIZABLE = 256,
    PRPF_FONT = 512,
    PRPF_COLORS = 1024,
    PRPF_IMAGE = 2048,
    PRPF_VALUEALIGN = 4096,
    PRPF_LABELALIGN = 8192,
    PRPF_KEY = 16384,
    PRPF_DATA = 32768,
    PRPF_PARAMS = 0x10000000,
    PRPF_VALUE = 0x20000000,
    PRPF_ALL = 0x3000FFFF,
};

// Item types; the letters "UTMLBPNFCI" follow the same order.
enum : std::uint8_t {
    PRP_USER = 0,
    PRP_TEXT = 1,
    PRP_MEMO = 2,
    PRP_LIST = 3,
    PRP_BOOL = 4,
    PRP_FOLDER = 5,
    PRP_FILE = 6,
    PRP_FONT = 7,
    PRP_COLOR = 8,
    PRP_INTEGER = 9,
};
inline constexpr std::uint8_t kLastItemType = PRP_INTEGER;
inline constexpr const char* kItemTypeLetters = "UTMLBPNFCI";

// Image kinds of items, sections and the image box.
enum : std::uint8_t { kImageBitmap = 0, kImageIcon = 1, kImageCursor = 2, kImageListIndex = 3 };

// Limits of the control.
inline constexpr int kMaximumRowHeight = 250;
inline constexpr int kMaximumMetric = 250;
inline constexpr int kDividerLimit = 1000; // positions must stay below it
inline constexpr std::size_t kDisplayTextSize = 2048;

inline constexpr std::uint32_t kColorNotSet = 0xFF000000u;

// The colour set: 17 slots in this order; a slot holding kColorNotSet falls back
// to a system colour when painted.
struct tColors {
    std::uint32_t clrLblText = kColorNotSet;
    std::uint32_t clrLblBack = kColorNotSet;
    std::uint32_t clrLblTextSel = kColorNotSet;
    std::uint32_t clrLblBackSel = kColorNotSet;
    std::uint32_t clrValText = kColorNotSet;
    std::uint32_t clrValBack = kColorNotSet;
    std::uint32_t clrValTextSel = kColorNotSet;
    std::uint32_t clrValBackSel = kColorNotSet;
    std::uint32_t clrBdr = kColorNotSet;
    std::uint32_t clrBdrSel = kColorNotSet;
    std::uint32_t clrStsText = kColorNotSet;
    std::uint32_t clrStsBack = kColorNotSet;
    std::uint32_t clrSecText = kColorNotSet;
    std::uint32_t clrSecBack = kColorNotSet;
    std::uint32_t clrSecBtn = kColorNotSet;
    std::uint32_t clrSecBdr = kColorNotSet;
    std::uint32_t clrImgBack = kColorNotSet;

    bool operator==(const tColors&) const = default;
};
static_assert(sizeof(tColors) == 68);

// Slot numbers (1-based, in the order of tColors).
enum : int {
    CLRLBLTEXT = 1,
    CLRLBLBACK,
    CLRLBLTEXTSEL,
    CLRLBLBACKSEL,
    CLRVALTEXT,
    CLRVALBACK,
    CLRVALTEXTSEL,
    CLRVALBACKSEL,
    CLRBDR,
    CLRBDRSEL,
    CLRSTSTEXT,
    CLRSTSBACK,
    CLRSECTEXT,
    CLRSECBACK,
    CLRSECBTN,
    CLRSECBDR,
    CLRIMGBACK,
};

// Font of an F item: the fields a font description reads and writes. Height is in
// pixels, negative for a character height; weight 400 normal, 700 bold; escapement
// and orientation in tenths of a degree. An empty face means "no font".
struct FontDescription {
    std::string face; // at most kMaximumFaceLength characters
    int height = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int escapement = 0;
    int orientation = 0;
    std::uint8_t charSet = 1;

    static constexpr std::size_t kMaximumFaceLength = 31;
    bool operator==(const FontDescription&) const = default;
};

// Type-specific data. Value fields: text/textLength (U T M P N), choice (L, 1-based),
// state (B), font (F), color (C), number (I). Parameter fields follow per type.
// In a get request a null text pointer asks for the stored length (written to the
// length field); otherwise the length field is the buffer size on the way in and
// the number of bytes written (without the NUL) on the way out.
struct PropertyTypeData {
    // value
    char* text = nullptr;
    std::uint32_t textLength = 0;
    std::int32_t choice = 0;
    std::uint8_t state = 0;
    FontDescription* font = nullptr; // F: null = no font (get: filled when not null)
    std::uint32_t color = 0;
    std::int32_t number = 0;
    // parameters
    std::uint32_t callback = 0; // U: number of a registered UserItemCallback
    std::uint32_t userNumber = 0;
    std::uint32_t maxLength = 0; // T M: 0 = no limit
    std::uint8_t wordList = 0;   // T M: 0 = none
    std::uint8_t password = 0;   // T
    char* choices = nullptr;     // L: "|"-separated
    std::uint32_t choicesLength = 0;
    std::int32_t dropHeight = 0; // L: 0 = 120 pixels
    std::uint8_t byText = 0;     // L
    std::uint8_t wording =
        0;                  // B: 0 False/True, 1 No/Yes, 2 Disabled/Enabled, 3 Off/On, 4 Remove/Add
    char* prompt = nullptr; // P: folder browser prompt
    std::uint32_t promptLength = 0;
    char* filter = nullptr; // N: "desc|pattern|..."
    std::uint32_t filterLength = 0;
    std::uint8_t save = 0;         // N
    std::uint8_t fixedPitch = 0;   // F
    std::uint8_t drawInFont = 0;   // F
    std::uint8_t fitRowHeight = 0; // F
    std::uint8_t hideHex = 0;      // C
    std::uint8_t swatchWidth = 0;  // C: 0 = 20 pixels
    std::int32_t minimum = 0;      // I
    std::int32_t maximum = 0;      // I
    std::uint8_t spin = 0;         // I
    std::uint8_t digits = 0;       // I: 0..10
};

// The exchange record of PRPM_INSERTITEM, PRPM_SETITEM and PRPM_GETITEM. Texts
// given to insert and set are NUL-terminated (a null pointer is an empty text);
// in a get request each text pointer is the caller's buffer and its size field
// the buffer size (the copy is cut to size - 1 bytes plus a NUL).
struct PropertyItem {
    std::uint32_t mask = 0;
    std::uint8_t type = 0;
    std::uint8_t disabled = 0;
    std::uint8_t hidden = 0;
    std::uint8_t sizable = 0;
    std::uint8_t valueAlign = 0; // 0 left, 1 centre, 2 right
    std::uint8_t labelAlign = 0;
    std::int32_t height = 0; // 0 = the default row height
    std::uint8_t imageKind = 0;
    std::uint32_t image = 0; // image handle, or 1-based index into the item image list
    std::uint32_t font = 0;  // font handle of the value, 0 = control font
    std::uint32_t valueColor = kColorNotSet;
    std::uint32_t valueBackColor = kColorNotSet; // selected-value background
    char* label = nullptr;
    std::int32_t labelSize = 0;
    char* tip = nullptr;
    std::int32_t tipSize = 0;
    char* name = nullptr;
    std::int32_t nameSize = 0;
    char* section = nullptr;
    std::int32_t sectionSize = 0;
    char* key = nullptr;
    std::int32_t keySize = 0;
    std::uint32_t data = 0;
    PropertyTypeData typeData;
};

// A section record, used inside the control and as the exchange record.
struct PropertySection {
    FixedText<128> name; // the key; only spaces, A-Z, a-z and 0-9
    FixedText<128> caption;
    FixedText<256> description;
    std::uint8_t imageKind = 0;
    std::uint32_t image = 0;
    std::uint32_t font = 0;
    std::uint8_t customBody = 0;
    std::uint8_t noCaption = 0;
    std::uint8_t hidden = 0;
    std::uint32_t data = 0;
};

// The image-box image of PRPM_SETMETRIC 5.
struct PropertyImage {
    std::uint8_t kind = 0;
    std::uint32_t handle = 0;
    std::int32_t width = 0;  // at most 250
    std::int32_t height = 0; // at most 250
};

struct PropertyRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const PropertyRect&) const = default;
};

// What a notification carries: the sending control, its ID, the code, the item
// and an extra value (a mask, a flag or a pointer to the display-text buffer).
struct PropertyNotify {
    PropertyList* control = nullptr;
    int id = 0;
    int code = 0;
    int item = 0;
    std::intptr_t extra = 0;
};

} // namespace postvane
