/*
 * Checks the text form of a screen and the saving of it to numbered files. A painted sample is
 * compared with a golden file, single cells are checked for the marker that shows an attribute,
 * and the save command is driven through a message box responder that replaces the user's answers.
 * The responder is global and captures locals by reference, so each test that sets one must remove
 * it before it returns.
 */
#include "TerminalFakes.h"

#include <MessageBox.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a missing golden file fails the comparison
    // with a painted screen.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A screen with text, attribute cells, graphics and a high-bit character.
void PaintSampleScreen(CHalvaneDoc& doc)
{
    // ESC = takes row and column as characters counted from the blank: "! " is row 2, column 0.
    doc.ProcessHostData("\x1b=  Patient list"
                        "\x1b=! \x1bGvName\x1bG0"
                        "\x1b=\" \x1bH\x02  0:::1\x1bH\x03"
                        "\x1b=# \x1bG4Big\x1bG0");
    // Set directly in the arrays, since these two values do not come from the painted text. A zero
    // character marks an attribute cell, here in the last shown column.
    doc.screen.screenChars[ScreenModel::index(10, 5)] = 0xE1;
    doc.screen.screenChars[ScreenModel::index(79, 24)] = 0;
}

TEST(ScreenDocFile, MatchesTheGoldenForm)
{
    CHalvaneDoc doc;
    PaintSampleScreen(doc);
    EXPECT_EQ(doc.screenDoc().ScreenDocText(), ReadFile(BP_TEST_DATA "/terminal/screen-doc.golden"));
}

struct MarkerCase
{
    unsigned char attribute;
    char marker;
};

class AttributeMarkers : public ::testing::TestWithParam<MarkerCase>
{
};

TEST_P(AttributeMarkers, AttributeCellsShowTheNextCellsAttribute)
{
    CHalvaneDoc doc;
    doc.screen.screenChars[ScreenModel::index(0, 1)] = 0;
    doc.screen.screenAttrs[ScreenModel::index(1, 1)] = GetParam().attribute;
    doc.screen.screenChars[ScreenModel::index(1, 1)] = 'x';
    const QByteArrayList lines = doc.screenDoc().ScreenDocText().split('\n');
    ASSERT_GT(lines.size(), 2);
    EXPECT_EQ(lines[2].left(2), QByteArray(1, GetParam().marker) + 'x');
    EXPECT_TRUE(lines[0].startsWith("***\x2a***"));
}

// Several codes share a marker: '4' (0x34) and '$' (0x24) differ only in bit 0x10 and both give
// '{'.
INSTANTIATE_TEST_SUITE_P(Codes, AttributeMarkers,
                         ::testing::Values(MarkerCase{'v', ']'}, MarkerCase{'4', '{'},
                                           MarkerCase{'$', '{'}, MarkerCase{'6', '}'},
                                           MarkerCase{'8', '~'}, MarkerCase{'t', '['},
                                           MarkerCase{'d', '['}, MarkerCase{'P', '['},
                                           MarkerCase{'@', '['}, MarkerCase{'x', '_'},
                                           MarkerCase{'h', '_'}, MarkerCase{'0', '@'},
                                           MarkerCase{'p', '@'}));

TEST(ScreenDocFile, SavesNumberedFilesAndACancelKeepsTheNumber)
{
    QTemporaryDir dir;
    CHalvaneDoc doc;
    doc.screenDoc().screenDocFolder = dir.path().toLocal8Bit();
    doc.ProcessHostData("\x1b=  hello");
    QStringList questions;
    // Read by the responder at each call, so changing it later changes the next answer.
    int answer = MessageBox::IdCancel;
    MessageBox::setResponder([&](const MessageBox::Request& r) {
        questions.append(r.text);
        return answer;
    });
    EXPECT_FALSE(doc.screenDoc().OnSaveScreenDoc());
    answer = MessageBox::IdOk;
    EXPECT_TRUE(doc.screenDoc().OnSaveScreenDoc());
    EXPECT_TRUE(doc.screenDoc().OnSaveScreenDoc());
    MessageBox::setResponder({});
    // The cancelled save leaves the number at 1, and only the successful one moves it to 2.
    EXPECT_EQ(questions, (QStringList{"Save screen to M1 ?", "Save screen to M1 ?",
                                      "Save screen to M2 ?"}));
    EXPECT_EQ(ReadFile(dir.filePath("M1")), doc.screenDoc().ScreenDocText());
    EXPECT_TRUE(QFile::exists(dir.filePath("M2")));
}

TEST(ScreenDocFile, AnUnwritableFolderIsReported)
{
    CHalvaneDoc doc;
    doc.screenDoc().screenDocFolder = "/nonexistent/folder";
    QStringList texts;
    MessageBox::setResponder([&](const MessageBox::Request& r) {
        texts.append(r.text);
        return int(MessageBox::IdOk);
    });
    EXPECT_FALSE(doc.screenDoc().OnSaveScreenDoc());
    MessageBox::setResponder({});
    // The first box is the save question, answered with OK; the second is the error.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[1].startsWith("Cannot write the screen file"));
}

} // namespace
