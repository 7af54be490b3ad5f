#include "net/HttpRequest.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

std::tm Tm(int year, int month, int day, int hour, int minute, int second) {
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    time.tm_wday = 3; // wrong on purpose: the weekday comes from the date
    return time;
}

TEST(HttpRequest, RFC1123DatesInEnglish) {
    const std::pair<std::tm, const char*> cases[] = {
        {Tm(2026, 12, 6, 8, 49, 37), "Sun, 06 Dec 2026 08:49:37"},
        {Tm(2026, 12, 7, 23, 30, 0), "Mon, 07 Dec 2026 23:30:00"},
        {Tm(2000, 2, 29, 0, 0, 0), "Tue, 29 Feb 2000 00:00:00"},
        {Tm(1999, 1, 1, 12, 5, 9), "Fri, 01 Jan 1999 12:05:09"},
        {Tm(2024, 3, 1, 1, 2, 3), "Fri, 01 Mar 2024 01:02:03"},
        {Tm(2100, 3, 1, 0, 0, 0), "Mon, 01 Mar 2100 00:00:00"},
    };
    for (const auto& [time, text] : cases)
        EXPECT_EQ(RFC1123_Date(time), text);
}

HttpRequestSettings Defaults(const char* method) {
    HttpRequestSettings s;
    s.Method = method;
    s.Path = "/";
    s.Accept = "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*";
    s.Agent = "Mozilla/3.0 (compatible)";
    s.ContentTypePost = "application/x-www-form-urlencoded";
    s.TargetHost = "www.example.org";
    s.TargetPort = "80";
    return s;
}

struct RequestCase {
    const char* name;
    HttpRequestSettings settings;
    const char* expected;
};

HttpRequestSettings Get() {
    return Defaults("GET");
}

HttpRequestSettings Everything() {
    HttpRequestSettings s = Defaults("POST");
    s.Path = "/cgi-bin/rxUpload.cgi?x=1";
    s.Sender = "joe@example.org";
    s.Reference = "http://www.example.org/";
    s.AcceptLanguage = "en";
    s.TargetPort = "8080";
    s.NoCache = true;
    s.ContentLength = 1234;
    s.ModifiedSince = 1765183777; // a Monday, 08:49:37 GMT
    s.Username = "joe";
    s.Password = "s3cret";
    s.Proxy = "proxy.example.org";
    s.ProxyUsername = "Aladdin";
    s.ProxyPassword = "open sesame";
    s.Cookie = "id=42";
    s.ContentRangeBegin = "100";
    return s;
}

HttpRequestSettings Head() {
    HttpRequestSettings s = Defaults("HEAD");
    s.ContentTypePost.clear();
    s.Agent.clear();
    s.Accept.clear();
    s.ContentRangeEnd = "99";
    s.TargetPort = "";
    return s;
}

HttpRequestSettings ProxyWithoutUser() {
    HttpRequestSettings s = Defaults("GET");
    s.Path = "http://www.example.org:81/x";
    s.TargetPort = "81";
    s.Proxy = "proxy";
    s.ProxyPassword = "unused";
    return s;
}

const RequestCase kRequests[] = {
    {"plain GET", Get(),
     "GET / HTTP/1.0\r\n"
     "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n"
     "User-Agent: Mozilla/3.0 (compatible)\r\n"
     "Host: www.example.org\r\n"},
    {"every line, in order", Everything(),
     "POST /cgi-bin/rxUpload.cgi?x=1 HTTP/1.0\r\n"
     "From: joe@example.org\r\n"
     "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n"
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
     "Range: bytes=100-\r\n"},
    {"HEAD with an end of range only", Head(),
     "HEAD / HTTP/1.0\r\n"
     "Host: www.example.org\r\n"
     "Range: bytes=-99\r\n"},
    {"proxy form without proxy credentials", ProxyWithoutUser(),
     "GET http://www.example.org:81/x HTTP/1.0\r\n"
     "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n"
     "User-Agent: Mozilla/3.0 (compatible)\r\n"
     "Host: www.example.org:81\r\n"},
};

TEST(HttpRequest, LinesInTheirOrderUnderTheirConditions) {
    for (const RequestCase& c : kRequests) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines;
        std::string refused = "x";
        ASSERT_TRUE(BuildRequestLines(c.settings, lines, refused));
        EXPECT_EQ(refused, "");
        EXPECT_EQ(Joined(lines), c.expected);
    }
}

TEST(HttpRequest, ValuesThatWouldBreakALineAreRefused) {
    const std::pair<std::string HttpRequestSettings::*, const char*> fields[] = {
        {&HttpRequestSettings::Path, "Path"},
        {&HttpRequestSettings::Agent, "Agent"},
        {&HttpRequestSettings::TargetHost, "TargetHost"},
        {&HttpRequestSettings::Cookie, "Cookie"},
        {&HttpRequestSettings::Username, "Username"},
        {&HttpRequestSettings::Password, "Password"},
        {&HttpRequestSettings::ContentRangeEnd, "ContentRangeEnd"},
    };
    const std::string breaks[] = {"a\r\nX-Evil: 1", "a\nb", "a\rb", std::string("a\0b", 3)};
    for (const auto& [member, name] : fields) {
        for (const std::string& bad : breaks) {
            HttpRequestSettings s = Defaults("GET");
            s.*member = bad;
            std::vector<std::string> lines = {"stale"};
            std::string refused;
            EXPECT_FALSE(BuildRequestLines(s, lines, refused)) << name;
            EXPECT_EQ(refused, name);
            EXPECT_TRUE(lines.empty());
        }
    }
}

} // namespace
