/*
 * Checks the conversion between Windows-1252 bytes and QString in both directions.
 */
#include "Cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, EveryByteRoundTrips)
{
    // Includes bytes such as 0x81, to which the code page assigns no character.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(ToCp1252(FromCp1252(all)), all);
}

TEST(Cp1252, UpperControlsAreTypographicCharacters)
{
    EXPECT_EQ(FromCp1252("\x80\x96\x99\xe9"), QString::fromUtf8("€–™é"));
    // Omega has no byte in this code page and becomes a question mark.
    EXPECT_EQ(ToCp1252(QString::fromUtf8("€ ‰ Ω")), QByteArray("\x80 \x89 ?"));
}
