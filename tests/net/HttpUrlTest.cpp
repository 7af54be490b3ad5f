#include "net/HttpUrl.h"
#include "net/Base64.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct UrlCase {
    const char* url;
    const char* base;     // the previous Path
    const char* expected; // proto|user|pass|host|port|path
};

const UrlCase kUrls[] = {
    {"", "/old/x.htm", "|||||"},
    {"http://www.example.org", "", "http|||www.example.org||"},
    {"http://www.example.org/", "", "http|||www.example.org||/"},
    {"http://joe:s3cret@www.example.org:8080/a/b/list.htm?user=1&x=2", "",
     "http|joe|s3cret|www.example.org|8080|/a/b/list.htm?user=1&x=2"},
    {"http://joe@host/p", "", "http|joe||host||/p"},
    {"http://a:b@c@host:81/p", "", "http|a|b@c|host|81|/p"},
    {"http://host?query=1", "", "http|||host||?query=1"},
    {"ftp://files.example.org:21/pub", "", "ftp|||files.example.org|21|/pub"},
    {"svn+ssh://h/x", "", "svn+ssh|||h||/x"},
    {"HTTP://Host/Doc", "", "http|||Host||/Doc"},
    {"/cgi-bin/rx.cgi?a=1", "/old/x.htm", "http|||||/cgi-bin/rx.cgi?a=1"},
    {"/redirect?to=http://elsewhere/", "", "http|||||/redirect?to=http://elsewhere/"},
    {"http:/local/page.htm", "", "http|||||/local/page.htm"},
    {"Mailto:joe@example.org", "", "mailto|joe||example.org||"},
    {"www.example.org:8000/x", "", "|||www.example.org|8000|/x"},
    {"www.example.org", "", "|||www.example.org||"},
    {"./next.htm", "/a/b/this.htm", "|||||/a/b/next.htm"},
    {"./next.htm", "this.htm", "|||||/next.htm"},
    {"../up.htm", "/a/b/this.htm", "|||||/a/up.htm"},
    {"../../up.htm", "/a/b/this.htm", "|||||/up.htm"},
    {"../../../up.htm", "/a/b/this.htm", "|||||/up.htm"},
};

TEST(HttpUrl, ParseURLSplitsEveryForm) {
    for (const UrlCase& c : kUrls) {
        SCOPED_TRACE(c.url);
        std::string proto = "x", user = "x", pass = "x", host = "x", port = "x", path = c.base;
        ParseURL(c.url, proto, user, pass, host, port, path);
        EXPECT_EQ(proto + "|" + user + "|" + pass + "|" + host + "|" + port + "|" + path,
                  c.expected);
    }
}

TEST(HttpUrl, DocumentNames) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "document.htm"},
        {"/", "document.htm"},
        {"/a/b/", "document.htm"},
        {"/a/b/?x=1/y", "document.htm"},
        {"/a/b/list.htm?user=1&x=/2", "list.htm"},
        {"/cgi-bin/rxDownload.cgi", "rxDownload.cgi"},
        {"plain", "plain"},
        {"/" + std::string(300, 'n'), std::string(255, 'n')},
        // The cut counts characters and keeps each one whole.
        {"/" + std::string(254, 'n') + "\xC3\xA9z", std::string(254, 'n') + "\xC3\xA9"},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(AdjustDocName(path), name) << path;

    const char* const extensions[][3] = {
        {"index.exe", "htm", "index.htm"},
        {"index", "htm", "index.htm"},
        {"a.b.c", "htm", "a.b.htm"},
        {"dot.", "htm", "dot.htm"},
    };
    for (const auto& c : extensions) {
        std::string name = c[0];
        ReplaceExt(name, c[1]);
        EXPECT_EQ(name, c[2]);
    }
}

TEST(HttpUrl, PercentFormsBothWays) {
    const char* const encodes[][2] = {
        {"Smith, Joe", "Smith%2C%20Joe"},
        {"a+b&c=d%e;f", "a%2Bb%26c%3Dd%25e%3Bf"},
        {"L\xC3\xB6we", "L%C3%B6we"},
        {"line\r\nbreak", "line%0D%0Abreak"},
        {"AZaz09", "AZaz09"},
        {"", ""},
    };
    for (const auto& c : encodes) {
        EXPECT_EQ(UrlEncode(c[0]), c[1]) << c[0];
        // Whatever a value holds comes back from its encoded form.
        EXPECT_EQ(UrlDecode(UrlEncode(c[0])), c[0]) << c[0];
    }
    const char* const decodes[][2] = {
        {"status%3DOK", "status=OK"},
        {"a+b", "a b"},
        {"first&second", "first"},
        {"%4a%4A", "JJ"},
        {"100%", "100%"},
        {"%zz%4", "%zz%4"},
    };
    for (const auto& c : decodes)
        EXPECT_EQ(UrlDecode(c[0]), c[1]) << c[0];
    EXPECT_EQ(UrlDecode("%00x"), std::string("\0x", 2));
}

TEST(Base64, EncodesAndDecodesTheRfcVectors) {
    // RFC 4648, section 10, and bytes above 127.
    const char* const cases[][2] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xFF\xFE\xFD", "//79"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64Encode(c[0]), c[1]) << c[0];
        EXPECT_EQ(Base64Decode(c[1]), c[0]) << c[1];
    }
    EXPECT_EQ(Base64Decode("Zm8=Zm9v"), "fo") << "decoding stops at the padding";
    EXPECT_EQ(Base64Decode("Zm9v\r\n"), "foo") << "and at a line end";
    EXPECT_EQ(Base64Encode(std::string("\0a", 2)), "AGE=");
}

} // namespace
