/*
 * Checks how HostStreamTokenizer cuts the next unit off the front of a byte stream from the host.
 * The tables feed one input a case to the parameterized test, which compares the kind, the number
 * of bytes taken and the decoded values; a unit whose end has not arrived must come back as
 * Incomplete with length 0, so that the caller can retry with more bytes. Bytes after a complete
 * unit, often an "x" in the inputs, must not be counted. The last test checks the code field,
 * which the tables leave out.
 */
#include <HostStreamTokenizer.h>

#include <gtest/gtest.h>

namespace {

using K = HostTokenKind;

// Being a QByteArray, it joins with a literal by +. Writing the escape inside the literal would go
// wrong before hex digits: "\x1ba" is read as one escape, not as ESC and a.
const QByteArray Esc("\x1b");

struct Case
{
    // Becomes part of the test's name, so it has to be unique within its table and use letters,
    // digits and underscores alone.
    const char* name;
    QByteArray input;
    HostTokenKind kind;
    // Bytes to remove from the input. It is 0 for Incomplete and also for HostCommand, whose bytes
    // are left for its handler; a StrayEscape takes the ESC alone, so what follows is read again
    // as ordinary input.
    int length;
    // A row counted from 0, a key number or an on/off flag, depending on the kind. In "ESC = ! #"
    // the row is 0x21 - 0x20 = 1; in "ESC a12R5C" it is 12 - 1 = 11.
    int first = 0;
    // The column, counted from 0: "#" gives 0x23 - 0x20 = 3, and 5 in the decimal form gives 4. A
    // byte below the space gives -1 while the unit is still taken whole.
    int second = 0;
    // The payload without its introducer or its terminator, although length counts both.
    QByteArray text = {};
    // Matters for host messages, whose longest text depends on the screen width: 50 characters
    // without an end are cut at 80 columns but still wait at 132.
    int columns = 80;
};

class Framing : public testing::TestWithParam<Case>
{
};

TEST_P(Framing, TakesTheWholeUnitOrNothing)
{
    const Case& c = GetParam();
    // A new tokenizer for each case, so the cases cannot influence one another.
    const HostToken token = HostStreamTokenizer(c.columns).next(c.input);
    // Compared as integers so that a failure prints numbers for the enum.
    EXPECT_EQ(int(token.kind), int(c.kind));
    EXPECT_EQ(token.length, c.length);
    EXPECT_EQ(token.first, c.first);
    EXPECT_EQ(token.second, c.second);
    EXPECT_EQ(token.text, c.text);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Bytes, Framing, testing::Values(
    Case{"empty", "", K::Incomplete, 0},
    Case{"printable", "Ab", K::Printable, 1},
    Case{"delete_is_printable", "\x7f", K::Printable, 1},
    Case{"nul_carries_nothing", QByteArray("\0A", 2), K::Ignored, 1},
    Case{"lead_0x80_carries_nothing", "\x80" "A", K::Ignored, 1},
    Case{"unknown_control_is_shown", "\x01", K::Character, 1},
    Case{"low_private_is_shown", "\xc0", K::Character, 1},
    Case{"private_0xE9_is_shown", "\xe9", K::Character, 1},
    Case{"bell", "\x07" "x", K::Control, 1},
    Case{"home", "\x1e", K::Control, 1},
    Case{"print_start_goes_to_its_handler", "\x12" "abc", K::HostCommand, 0},
    Case{"command_block_goes_to_its_handler", "\xeb" "abc", K::HostCommand, 0},
    Case{"file_transfer_goes_to_its_handler", "\xfd" "name\xfd", K::HostCommand, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Most sequences appear both complete and cut short, to pin down where waiting ends. At 80 columns
// a host message is cut after 46 characters: ESC, F and 46 bytes make 48, and a CR right behind is
// taken too, making 49. A label ends at CR or after 10 characters (3 + 10 = 13), and a delete
// inside it is plain text; a key string is the reverse, ending at delete and keeping its CR. Key
// numbers come from the byte after z: "0" is label 0 and "Q" label 17, while "A" is string 1 and
// "`" string 16.
INSTANTIATE_TEST_SUITE_P(Escapes, Framing, testing::Values(
    Case{"lone_escape_waits", Esc, K::Incomplete, 0},
    Case{"unknown_escape_shows_its_escape", Esc + "~x", K::StrayEscape, 1},
    Case{"identify", Esc + " ", K::Identify, 2},
    Case{"keyboard_lock", Esc + "#", K::KeyboardLock, 2, 1},
    Case{"keyboard_unlock", Esc + "\"", K::KeyboardLock, 2, 0},
    Case{"insert_mode_on", Esc + "q", K::InsertMode, 2, 1},
    Case{"insert_mode_off", Esc + "r", K::InsertMode, 2, 0},
    Case{"cursor_address_waits", Esc + "=!", K::Incomplete, 0},
    Case{"cursor_address", Esc + "=!#x", K::CursorAddress, 4, 1, 3},
    Case{"cursor_address_column_out_of_range", Esc + "= \x10", K::CursorAddress, 4, 0, -1},
    Case{"decimal_address", Esc + "a12R5Cx", K::DecimalAddress, 7, 11, 4},
    Case{"decimal_address_waits", Esc + "a12R5", K::Incomplete, 0},
    Case{"decimal_address_never_ending", Esc + "a12R345678", K::StrayEscape, 1},
    Case{"decimal_address_misplaced_c_is_dropped", Esc + "a1Cx", K::Ignored, 4},
    Case{"decimal_address_other_byte_stays", Esc + "a1x", K::Ignored, 3},
    Case{"touch_blink_waits", Esc + "A1", K::Incomplete, 0},
    Case{"touch_blink_other_group_is_dropped", Esc + "A02", K::Ignored, 4},
    Case{"host_message", Esc + "Fhello\rx", K::HostMessage, 8, 0, 0, "hello"},
    Case{"host_message_waits_for_its_end", Esc + "Fhello", K::Incomplete, 0},
    Case{"host_message_cut", Esc + "F" + QByteArray(50, 'm'), K::HostMessage, 48, 0, 0,
         QByteArray(46, 'm')},
    Case{"host_message_cut_takes_a_following_cr", Esc + "F" + QByteArray(46, 'm') + "\rx",
         K::HostMessage, 49, 0, 0, QByteArray(46, 'm')},
    Case{"host_message_wide_screen_waits", Esc + "F" + QByteArray(50, 'm'), K::Incomplete, 0,
         0, 0, {}, 132},
    Case{"set_attribute_waits", Esc + "G", K::Incomplete, 0},
    Case{"screen_feature", Esc + "`1", K::ScreenFeature, 3},
    Case{"split_screen_off", Esc + "x0", K::SplitScreenOff, 3},
    Case{"split_screen_waits_for_its_row", Esc + "x1", K::Incomplete, 0},
    Case{"split_screen", Esc + "x1(", K::SplitScreen, 4, 8},
    Case{"split_screen_row_out_of_range", Esc + "x1~", K::SplitScreen, 4, -1},
    Case{"split_screen_other_mode_is_shown", Esc + "x5", K::SplitScreenCharacter, 3},
    Case{"key_text_waits", Esc + "z", K::Incomplete, 0},
    Case{"key_text_delete_is_dropped", Esc + "z\x7f", K::Ignored, 3},
    Case{"key_text_unknown_key", Esc + "z!", K::StrayEscape, 1},
    Case{"label_ends_at_cr", Esc + "z0MAIL\rx", K::FunctionKeyLabel, 8, 0, 0, "MAIL"},
    Case{"label_keeps_a_delete", Esc + "z0AB\x7f\r", K::FunctionKeyLabel, 7, 0, 0, "AB\x7f"},
    Case{"label_of_a_shifted_key", Esc + "zQab\r", K::FunctionKeyLabel, 6, 17, 0, "ab"},
    Case{"label_waits_for_its_end", Esc + "z0MAIL", K::Incomplete, 0},
    Case{"label_without_end_takes_the_rest", Esc + "z0ABCDEFGHIJ", K::FunctionKeyLabel, 13, 0,
         0, "ABCDEFGHIJ"},
    Case{"key_string_ends_at_delete", Esc + "zAab\r\x7f", K::FunctionKeyString, 7, 1, 0, "ab\r"},
    Case{"shifted_key_string", Esc + "z`x\x7f", K::FunctionKeyString, 5, 16, 0, "x"},
    Case{"home_key_string", Esc + "z xyz\x7f", K::HomeKeyString, 7, 0, 0, "xyz"}),
    [](const auto& info) { return std::string(info.param.name); });

// Single bytes from the upper half that act as commands. 0xDE takes one argument, returned in
// first; 0xEE opens a name that runs to the next 0xEE, so "pic.bmp" takes 1 + 7 + 1 = 9 bytes.
// Literals are split after a hex escape because a following A or a would be read as another hex
// digit.
INSTANTIATE_TEST_SUITE_P(PrivateBytes, Framing, testing::Values(
    Case{"argument_waits", "\xde", K::Incomplete, 0},
    Case{"with_argument", "\xde" "Ax", K::PrivateByte, 2, 'A'},
    Case{"attribute_reset_waits", "\xf5", K::Incomplete, 0},
    Case{"background_waits_for_its_close", "\xee" "pic.bmp", K::Incomplete, 0},
    Case{"background", "\xee" "pic.bmp\xee" "x", K::PrivateByte, 9, 0, 0, "pic.bmp"},
    Case{"empty_background", "\xee\xee", K::PrivateByte, 2},
    Case{"host_wait_end", "\xdd" "x", K::PrivateByte, 1}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(Framing, CarriesTheParameterByte)
{
    // One tokenizer serves all the calls below, since each is handed its whole input.
    const HostStreamTokenizer tokenizer(80);
    EXPECT_EQ(tokenizer.next(Esc + "G4").code, '4');
    // The code is the last byte, not the group digit 1 before it.
    EXPECT_EQ(tokenizer.next(Esc + "A16").code, '6');
    EXPECT_EQ(tokenizer.next(Esc + "x5").code, '5');
    EXPECT_EQ(tokenizer.next(Esc + "`;").code, ';');
    EXPECT_EQ(tokenizer.next("\x07").code, 0x07);
    // Expected as 250; a signed char would turn this byte into a negative number.
    EXPECT_EQ(tokenizer.next("\xfa").code, 0xFA);
    // For a unit with a payload the code is its opening byte.
    EXPECT_EQ(tokenizer.next("\xee" "a\xee").code, 0xEE);
}

} // namespace
