/*
 * Asks AllowedOrigins about one page address per table row and compares the answer with the row's.
 * Parts an entry leaves out, such as the scheme or the port, match anything, while given parts
 * must match.
 */
#include <AllowedOrigins.h>

#include <gtest/gtest.h>

namespace {

struct OriginCase
{
    const char* name;
    QList<QUrl> origins;
    const char* page;
    bool allowed;
};

class AllowedOriginsCases : public ::testing::TestWithParam<OriginCase>
{
};

TEST_P(AllowedOriginsCases, DecidesByHostThenSchemeAndPortWhenGiven)
{
    AllowedOrigins origins;
    origins.setOrigins(GetParam().origins);
    EXPECT_EQ(origins.allows(QUrl(QString::fromLatin1(GetParam().page))), GetParam().allowed);
}

// The leading slashes make QUrl read the name as a host instead of a path, leaving scheme and port
// unset.
const QUrl kHost(QStringLiteral("//wardhost"));

INSTANTIATE_TEST_SUITE_P(
    Table, AllowedOriginsCases,
    ::testing::Values(
        OriginCase{"HostOnlyAnySchemeAndPort", {kHost}, "https://wardhost:8443/a.html", true},
        OriginCase{"HostCaseIgnored", {kHost}, "http://WardHost/a.html", true},
        OriginCase{"OtherHost", {kHost}, "http://elsewhere/a.html", false},
        OriginCase{"HostAsSubdomainIsOther", {kHost}, "http://wardhost.evil.example/a.html", false},
        OriginCase{"UserInfoLookalike", {kHost}, "http://wardhost@evil.example/a.html", false},
        OriginCase{"SchemeMustMatch", {QUrl(QStringLiteral("https://wardhost"))}, "http://wardhost/", false},
        OriginCase{"PortMustMatch", {QUrl(QStringLiteral("http://wardhost:8080"))}, "http://wardhost:8081/", false},
        OriginCase{"DefaultPortMatches", {QUrl(QStringLiteral("http://wardhost:80"))}, "http://wardhost/", true},
        OriginCase{"SecondEntry", {kHost, QUrl(QStringLiteral("//127.0.0.2"))}, "http://127.0.0.2:5000/", true},
        OriginCase{"NoEntries", {}, "http://wardhost/", false},
        OriginCase{"LocalFile", {kHost}, "file:///tmp/page.html", false},
        OriginCase{"ProgramsOwnContent", {}, "data:text/html,<p>x</p>", true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
