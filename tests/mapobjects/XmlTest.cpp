#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "ArchiveHelpers.h"
#include "LvLine.h"
#include "LvObList.h"
#include "LvRect.h"
#include "LvText.h"
#include "MapFixtures.h"
#include "MapObjectFactory.h"
#include "ObjectXml.h"

namespace {

QString goldenPath(const char* name)
{
    return QStringLiteral(BP_TEST_DATA "/mapobjects/") + QLatin1String(name);
}

QByteArray golden(const char* name)
{
    QFile f(goldenPath(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// xmllint's verdict on a text; empty when it is well formed.
QString xmllintErrors(const QByteArray& xml)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("object.xml");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(xml);
    f.close();
    QProcess lint;
    lint.start("xmllint", {"--noout", path});
    if (!lint.waitForFinished(10000))
        return "xmllint did not run";
    if (lint.exitStatus() != QProcess::NormalExit || lint.exitCode() != 0)
        return QString::fromLocal8Bit(lint.readAllStandardError()) + " (exit "
            + QString::number(lint.exitCode()) + ")";
    return {};
}

template <class T>
QByteArray xmlOfRecord(const QByteArray& record)
{
    T object;
    ReadRecord(record, object);
    return ObjectXmlElement(object);
}

} // namespace

TEST(ObjectXml, EscapingOrder)
{
    EXPECT_EQ(EscapeXml("a&b\"c<d>e'f"), "a&amp;b&quot;c&lt;d&gt;e&apos;f");
    EXPECT_EQ(EscapeXml("&amp;"), "&amp;amp;");
    EXPECT_EQ(EscapeXml(""), "");
}

TEST(ObjectXml, EachClassMatchesItsGoldenText)
{
    CommonFields rectFields;
    rectFields.helptext = "Tom & \"Jerry\" <b> 'x' &amp;";
    rectFields.description = "";
    ByteBuilder rect;
    BeginRecord(rect, rectFields);
    RectPart(rect).Close();

    TextFields textFields;
    textFields.text = "A&B <1>";
    ByteBuilder text;
    BeginRecord(text, CommonFields{});
    RectPart(text, 1);
    TextPart13(text, textFields).Close();

    ByteBuilder line;
    BeginRecord(line, CommonFields{});
    LinePart(line).Close();

    ByteBuilder unknown;
    unknown.Word(1).NewClass("CLvFuture");
    BeginRecord(unknown, CommonFields{});
    unknown.Open().Int(1).Close().Close();
    CLvObList list;
    WithLoadArchive(unknown.bytes, [&](Archive& ar) { list.Load(ar); }, CreateMapObject);
    ASSERT_EQ(list.GetCount(), 1);

    const struct
    {
        const char* file;
        QByteArray xml;
    } cases[] = {
        {"rectangle.xml", xmlOfRecord<CLvRect>(rect.bytes)},
        {"textarea.xml", xmlOfRecord<CLvText>(text.bytes)},
        {"line.xml", xmlOfRecord<CLvLine>(line.bytes)},
        {"unknown.xml", ObjectXmlElement(*list.GetAt(0))},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.xml, golden(c.file)) << c.file;
        EXPECT_EQ(xmllintErrors(golden(c.file)), QString()) << c.file;
        EXPECT_EQ(xmllintErrors(c.xml), QString()) << c.file;
    }
}

TEST(ObjectXml, OptionalAttributes)
{
    CLvRect transparent;
    transparent.transparent = 1;
    EXPECT_FALSE(transparent.GetXmlAttributes().contains("bgcolor"));
    EXPECT_TRUE(transparent.GetXmlAttributes().contains(
        "tabctrlid=\"0\" tabctrlindex=\"0\" "));
    EXPECT_TRUE(transparent.GetXmlAttributes().contains(
        "neighbortop=\"-1\" neighborbottom=\"-1\" neighborleft=\"-1\" neighborright=\"-1\" "));

    CLvText plain;
    EXPECT_FALSE(plain.GetXmlAttributes().contains(" text="));
    EXPECT_FALSE(plain.GetXmlAttributes().contains("motextcolor"));
    EXPECT_TRUE(plain.GetXmlElements().isEmpty());
    plain.changecolormouse = 1;
    plain.changemobg = 0;
    EXPECT_TRUE(plain.GetXmlAttributes().contains("motextcolor=\"255\" defmobd=\"-1\" mobdcolor=\"0\" "));
    EXPECT_FALSE(plain.GetXmlAttributes().contains("mobgcolor"));
}

TEST(ObjectXml, FaceNamesAreEscaped)
{
    LogFont f;
    std::strcpy(f.faceName, "Q&A \"Sans\"");
    f.quality = 1;
    f.pitchAndFamily = 34;
    const QByteArray element = FontXmlElement(f);
    EXPECT_TRUE(element.contains("facename=\"Q&amp;A &quot;Sans&quot;\">\n</font>\n"));
    EXPECT_TRUE(element.contains("quality=\"1\" pitchandfamily=\"34\" "));
    EXPECT_EQ(xmllintErrors("<m>\n" + element + "</m>\n"), QString());
}
