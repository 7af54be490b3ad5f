#include "net/HttpUrl.h"
#include "net/Base64.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// URL, the previous Path, and the parts as proto|user|pass|host|port|path.
const char* const kUrls[][3] = {
    {"", "/old/x.htm", "|||||"},
    {"http://joe:s3cret@www.example.org:8080/a/list.htm?u=1&x=2", "",
     "http|joe|s3cret|www.example.org|8080|/a/list.htm?u=1&x=2"},
    {"http://a:b@c@host:81/p", "", "http|a|b@c|host|81|/p"},
    {"http://host?query=1", "", "http|||host||?query=1"},
    {"svn+ssh://h/x", "", "svn+ssh|||h||/x"},
    {"HTTP://Host/Doc", "", "http|||Host||/Doc"},
    {"/redirect?to=http://elsewhere/", "/old", "http|||||/redirect?to=http://elsewhere/"},
    {"http:/local/page.htm", "", "http|||||/local/page.htm"},
    {"Mailto:joe@example.org", "", "mailto|joe||example.org||"},
    {"www.example.org:8000/x", "", "|||www.example.org|8000|/x"},
    {"./next.htm", "/a/b/this.htm", "|||||/a/b/next.htm"},
    {"../up.htm", "/a/b/this.htm", "|||||/a/up.htm"},
    {"../../../up.htm", "/a/b/this.htm", "|||||/up.htm"},
};

TEST(HttpUrl, ParseURLSplitsEveryForm) {
    for (const auto& [url, base, expected] : kUrls) {
        std::string proto = "x", user = "x", pass = "x", host = "x", port = "x", path = base;
        ParseURL(url, proto, user, pass, host, port, path);
        EXPECT_EQ(proto + "|" + user + "|" + pass + "|" + host + "|" + port + "|" + path, expected)
            << url;
    }
}

TEST(HttpUrl, DocumentNames) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "document.htm"},
        {"/a/b/", "document.htm"},
        {"/a/b/?x=1/y", "document.htm"},
        {"/a/b/list.htm?user=1&x=/2", "list.htm"},
        {"/" + std::string(300, 'n'), std::string(255, 'n')},
        // The cut counts characters and keeps each one whole.
        {"/" + std::string(254, 'n') + "\xC3\xA9z", std::string(254, 'n') + "\xC3\xA9"},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(AdjustDocName(path), name) << path;
    for (const auto& [before, after] :
         {std::pair{"index.exe", "index.htm"}, {"index", "index.htm"}, {"a.b.c", "a.b.htm"}}) {
        std::string name = before;
        ReplaceExt(name, "htm");
        EXPECT_EQ(name, after);
    }
}

TEST(HttpUrl, PercentFormsBothWays) {
    const char* const encodes[][2] = {
        {"Smith, Joe", "Smith%2C%20Joe"},
        {"a+b&c=d%e;f", "a%2Bb%26c%3Dd%25e%3Bf"},
        {"L\xC3\xB6we\r\n", "L%C3%B6we%0D%0A"},
        {"AZaz09", "AZaz09"},
    };
    for (const auto& [text, encoded] : encodes) {
        EXPECT_EQ(UrlEncode(text), encoded);
        EXPECT_EQ(UrlDecode(encoded), text) << "whatever a value holds comes back";
    }
    const char* const decodes[][2] = {
        {"a+b", "a b"},   {"first&second", "first"}, {"%4a%4A", "JJ"},
        {"100%", "100%"}, {"%zz%4", "%zz%4"},
    };
    for (const auto& [text, decoded] : decodes)
        EXPECT_EQ(UrlDecode(text), decoded) << text;
}

TEST(Base64, BothWays) {
    // RFC 4648, section 10, and bytes above 127.
    for (const char* bytes : {"", "f", "fo", "foo", "foob", "fooba", "foobar", "\xFF\xFE\xFD"})
        EXPECT_EQ(Base64Decode(Base64Encode(bytes)), bytes);
    EXPECT_EQ(Base64Encode("foobar") + Base64Encode("fooba") + Base64Encode("\xFF\xFE\xFD"),
              "Zm9vYmFyZm9vYmE=//79");
    EXPECT_EQ(Base64Decode("Zm8=Zm9v"), "fo") << "decoding stops at the padding";
    EXPECT_EQ(Base64Decode("Zm9v\r\n"), "foo") << "and at a line end";
}

} // namespace
