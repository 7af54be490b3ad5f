#include "net/HttpRequest.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(HttpRequest, RFC1123DatesInEnglish) {
    const std::pair<std::time_t, const char*> cases[] = {{1796546977, "Sun, 06 Dec 2026 08:49:37"},
                                                         {951782400, "Tue, 29 Feb 2000 00:00:00"},
                                                         {915192309, "Fri, 01 Jan 1999 12:05:09"},
                                                         {4107542400, "Mon, 01 Mar 2100 00:00:00"}};
    for (const auto& [moment, text] : cases) {
        std::tm time{};
        gmtime_r(&moment, &time);
        time.tm_wday = 3; // wrong on purpose: the weekday comes from the date
        EXPECT_EQ(RFC1123_Date(time), text);
    }
}

// The request of the default settings after a change, as sent.
std::string Request(const std::function<void(HttpRequestSettings&)>& change) {
    HttpRequestSettings s;
    s.Method = "GET";
    s.Path = "/";
    s.Accept = "*/*";
    s.Agent = "Mozilla/3.0 (compatible)";
    s.ContentTypePost = "application/x-www-form-urlencoded";
    s.TargetHost = "www.example.org";
    s.TargetPort = "80";
    change(s);
    std::vector<std::string> lines;
    std::string refused, text;
    if (!BuildRequestLines(s, lines, refused))
        return "refused " + refused + (lines.empty() ? "" : " with lines");
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

TEST(HttpRequest, LinesInTheirOrderUnderTheirConditions) {
    EXPECT_EQ(Request([](HttpRequestSettings&) {}),
              "GET / HTTP/1.0\r\nAccept: */*\r\nUser-Agent: Mozilla/3.0 (compatible)\r\n"
              "Host: www.example.org\r\n");
    EXPECT_EQ(Request([](HttpRequestSettings& s) {
                  s.Method = "POST";
                  s.Path = "/cgi-bin/rxUpload.cgi?x=1";
                  s.Sender = "joe@example.org";
                  s.Reference = "http://www.example.org/";
                  s.AcceptLanguage = "en";
                  s.TargetPort = "8080";
                  s.NoCache = true;
                  s.ContentLength = 1234;
                  s.ModifiedSince = 1765183777;
                  s.Username = "joe";
                  s.Password = "s3cret";
                  s.Proxy = "proxy.example.org";
                  s.ProxyUsername = "Aladdin";
                  s.ProxyPassword = "open sesame";
                  s.Cookie = "id=42";
                  s.ContentRangeBegin = "100";
              }),
              "POST /cgi-bin/rxUpload.cgi?x=1 HTTP/1.0\r\n"
              "From: joe@example.org\r\n"
              "Accept: */*\r\n"
              "Referer: http://www.example.org/\r\n"
              "Accept-Language: en\r\n"
              "Content-Type: application/x-www-form-urlencoded\r\n"
              "User-Agent: Mozilla/3.0 (compatible)\r\n"
              "Host: www.example.org:8080\r\n"
              "Pragma: no-cache\r\n"
              "Content-Length: 1234\r\n"
              "If-Modified-Since: Mon, 08 Dec 2025 08:49:37 GMT\r\n"
              "Authorization: Basic am9lOnMzY3JldA==\r\n"
              "Proxy-Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==\r\n"
              "Cookie: id=42\r\n"
              "Range: bytes=100-\r\n");
    // Proxy credentials only with a proxy; a range with its end alone.
    EXPECT_EQ(Request([](HttpRequestSettings& s) {
                  s.Method = "HEAD";
                  s.Accept = s.Agent = "";
                  s.TargetPort = "";
                  s.ProxyUsername = "unused";
                  s.ContentRangeEnd = "99";
              }),
              "HEAD / HTTP/1.0\r\nHost: www.example.org\r\nRange: bytes=-99\r\n");
}

TEST(HttpRequest, ValuesThatWouldBreakALineAreRefused) {
    const std::pair<std::string HttpRequestSettings::*, std::string> fields[] = {
        {&HttpRequestSettings::Path, "Path"},
        {&HttpRequestSettings::Agent, "Agent"},
        {&HttpRequestSettings::TargetHost, "TargetHost"},
        {&HttpRequestSettings::Cookie, "Cookie"},
        {&HttpRequestSettings::Password, "Password"},
    };
    const std::string breaks[] = {"a\r\nX-Evil: 1", "a\nb", "a\rb", std::string("a\0b", 3)};
    for (const auto& [member, name] : fields)
        for (const std::string& bad : breaks)
            EXPECT_EQ(Request([&](HttpRequestSettings& s) { s.*member = bad; }), "refused " + name);
}

} // namespace
