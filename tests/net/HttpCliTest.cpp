// The HTTP client against in-process peers on 127.0.0.1: the request bytes
// it sends, and the replies real servers will not send on demand (no
// header, a header cut short, a line too long, LF line ends, a body shorter
// than its length, a stall, a relocation loop or to another scheme).

#include "net/HttpProt.h"
#include "tests/net/HttpSupport.h"
#include "tests/net/SocketPeers.h"
#include "tests/net/WinsockSupport.h"

#include <atomic>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/socket.h>
#include <thread>

namespace {

// A peer that records the request (header and the body its length names)
// and answers with `reply`, then closes.
struct RecordingPeer {
    explicit RecordingPeer(std::string reply, int pauseBeforeClose = 0)
        : peer([this, reply, pauseBeforeClose](int fd) {
              request = ReadRequest(fd);
              WriteAll(fd, reply);
              if (pauseBeforeClose > 0)
                  std::this_thread::sleep_for(std::chrono::milliseconds(pauseBeforeClose));
          }) {}
    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(peer.port) + path;
    }
    std::string Port() const { return std::to_string(peer.port); }
    std::string request;
    ScriptedPeer peer;
};

TEST(HttpCli, RequestBytesOfEachForm) {
    struct Case {
        const char* name;
        THttpRequest method;
        std::function<void(THttpCli&, RecordingPeer&)> set;
        std::function<std::string(RecordingPeer&)> expected;
    } cases[] = {
        {"GET without a path asks for /", httpGET,
         [](THttpCli& c, RecordingPeer& p) { c.URL = "http://127.0.0.1:" + p.Port(); },
         [](RecordingPeer& p) {
             return "GET / HTTP/1.0\r\n"
                    "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n"
                    "User-Agent: Mozilla/3.0 (compatible)\r\n"
                    "Host: 127.0.0.1:" +
                    p.Port() + "\r\n\r\n";
         }},
        {"POST", httpPOST,
         [](THttpCli& c, RecordingPeer& p) {
             c.URL = p.Url("/cgi/form.cgi");
             c.Agent = "";
             c.Accept = "";
         },
         [](RecordingPeer& p) {
             return "POST /cgi/form.cgi HTTP/1.0\r\n"
                    "Content-Type: application/x-www-form-urlencoded\r\n"
                    "Host: 127.0.0.1:" +
                    p.Port() + "\r\nContent-Length: 9\r\n\r\na=1&b=2+3";
         }},
        {"HEAD with a range, no cache, a sender and a cookie", httpHEAD,
         [](THttpCli& c, RecordingPeer& p) {
             c.URL = p.Url("/big.bin");
             c.Accept = "";
             c.Agent = "rx";
             c.Sender = "club@example.org";
             c.NoCache = true;
             c.Cookie = "k=v";
             c.ContentRangeBegin = "100";
             c.ContentRangeEnd = "199";
         },
         [](RecordingPeer& p) {
             return "HEAD /big.bin HTTP/1.0\r\nFrom: club@example.org\r\nUser-Agent: rx\r\n"
                    "Host: 127.0.0.1:" +
                    p.Port() +
                    "\r\nPragma: no-cache\r\nCookie: k=v\r\nRange: bytes=100-199\r\n\r\n";
         }},
        {"user, password, port and query", httpGET,
         [](THttpCli& c, RecordingPeer& p) {
             c.URL = "http://anna:se%20cret@127.0.0.1:" + p.Port() + "/a/b/list.txt?x=1&y=%41";
             c.Accept = "";
             c.Agent = "";
         },
         [](RecordingPeer& p) {
             return "GET /a/b/list.txt?x=1&y=%41 HTTP/1.0\r\nHost: 127.0.0.1:" + p.Port() +
                    "\r\nAuthorization: Basic YW5uYTpzZSUyMGNyZXQ=\r\n\r\n";
         }},
        {"through a proxy: the absolute URL, the target as Host", httpGET,
         [](THttpCli& c, RecordingPeer& p) {
             c.URL = "http://ladder.example:8080/files/club.lad";
             c.Proxy = "127.0.0.1";
             c.ProxyPort = p.Port();
             c.ProxyUsername = "px";
             c.ProxyPassword = "pw";
             c.Accept = "";
             c.Agent = "";
         },
         [](RecordingPeer&) {
             return std::string("GET http://ladder.example:8080/files/club.lad HTTP/1.0\r\n"
                                "Host: ladder.example:8080\r\n"
                                "Proxy-Authorization: Basic cHg6cHc=\r\n\r\n");
         }},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPeer peer("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nfine");
        THttpCli cli;
        std::istringstream body("a=1&b=2+3");
        cli.SendStream = &body;
        c.set(cli, peer);
        std::vector<std::string> commands;
        cli.OnCommand = [&](THttpCli*, std::string& s) { commands.push_back(s); };
        Outcome o = Request(cli, c.method);
        EXPECT_EQ(o.error, "") << o.error;
        ASSERT_TRUE(peer.peer.Finished());
        EXPECT_EQ(peer.request, c.expected(peer));
        EXPECT_EQ(cli.StatusCode(), 200);
        EXPECT_EQ(commands.back(), "") << "the empty line ends the header";
        EXPECT_TRUE(cli.ContentRangeBegin.empty() && cli.ContentRangeEnd.empty());
    }
}

TEST(HttpCli, PostSendsWhatIsLeftOfTheStreamFromItsPosition) {
    RecordingPeer peer("HTTP/1.0 200 OK\r\n\r\nok");
    THttpCli cli;
    cli.URL = peer.Url("/up");
    std::istringstream body("SKIP-the-body");
    body.seekg(5);
    cli.SendStream = &body;
    Outcome o = Request(cli, httpPOST);
    EXPECT_EQ(o.error, "");
    ASSERT_TRUE(peer.peer.Finished());
    EXPECT_NE(peer.request.find("Content-Length: 8\r\n\r\nthe-body"), std::string::npos)
        << peer.request;
    EXPECT_EQ(cli.SentCount(), 8);
}

TEST(HttpCli, ValuesWithLineBreaksAreRefusedBeforeAnythingIsSent) {
    for (const char* field : {"user", "agent", "cookie"}) {
        SCOPED_TRACE(field);
        RecordingPeer peer("HTTP/1.0 200 OK\r\n\r\n");
        THttpCli cli;
        cli.URL = peer.Url("/");
        std::string bad = "x\r\nX-Injected: 1";
        if (std::string(field) == "user") cli.Username = bad;
        if (std::string(field) == "agent") cli.Agent = bad;
        if (std::string(field) == "cookie") cli.Cookie = bad;
        Outcome o = Request(cli, httpGET);
        EXPECT_EQ(o.code, 404);
        EXPECT_NE(o.error.find("line break"), std::string::npos) << o.error;
        ASSERT_TRUE(peer.peer.Finished());
        EXPECT_EQ(peer.request.find("X-Injected"), std::string::npos);
    }
}

TEST(HttpCli, RepliesThatRealServersWillNotSend) {
    const std::string longLine = "X-Long: " + std::string(8193 - 8, 'a') + "\r\n";
    struct Case {
        const char* name;
        std::string reply;
        int code;         // of the exception, 0 for none
        std::string text; // the exception's text, or the document
    } cases[] = {
        {"no header: the first line keeps its line end", "<HTML>\r\n<body>hi</body>\r\n", 0,
         "<HTML>\r\n<body>hi</body>\r\n"},
        {"lower-case and LF alone", "<html>\n<p>x\n", 0, "<html>\n<p>x\n"},
        {"LF-only lines", "HTTP/1.0 200 OK\nContent-Type: Text/Plain\nContent-Length: 5\n\nbody\n",
         0, "body\n"},
        {"header cut in half", "HTTP/1.0 200 OK\r\nContent-Le", 404,
         "Connection closed before the end of the reply header"},
        {"nothing at all", "", 404, "Connection closed without a reply"},
        {"a header line of 8193 bytes", "HTTP/1.0 200 OK\r\n" + longLine + "\r\nbody", 404,
         "HTTP line too long"},
        {"a line that just fits", "HTTP/1.0 200 OK\r\n" + longLine.substr(3) + "\r\nbody", 0,
         "body"},
        {"body shorter than its length", "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n0123456789",
         404, "Document cut short: 10 of 100 bytes received"},
        {"a status of 404 with its reason", "HTTP/1.1 404 Not Found\r\n\r\ngone", 404, "Not Found"},
        {"a length that is no number", "HTTP/1.0 200 OK\r\nContent-Length: 12x\r\n\r\n", 404,
         "Bad content length: Content-Length: 12x"},
        {"a garbled status line", "HTTP/1.0 2x0 OK\r\n\r\n", 404,
         "Bad status line: HTTP/1.0 2x0 OK"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPeer peer(c.reply);
        THttpCli cli;
        cli.URL = peer.Url("/page");
        std::ostringstream doc;
        cli.RcvdStream = &doc;
        Outcome o = Request(cli, httpGET);
        EXPECT_EQ(o.code, c.code) << o.error;
        if (c.code == 0) {
            EXPECT_EQ(doc.str(), c.text);
        } else {
            EXPECT_EQ(o.error, c.text);
            EXPECT_EQ(cli.State(), httpReady);
        }
    }
}

// The document goes on in pieces of at most 8192 bytes, in order, and all
// that has arrived goes on while the server pauses: nothing waits for more
// data to come. The peer sends a small part, a large one and the last bytes,
// each only once the client has had what came before (or after 3 seconds).
// Also with a handler that pumps messages while it holds a piece.
TEST(HttpCli, TheDocumentGoesOnInPiecesOfAtMost8192BytesAndNothingWaitsForMore) {
    std::string document(4 * 65536 + 60100, '\0');
    for (std::size_t i = 0; i < document.size(); ++i)
        document[i] = char(i * 7 + i / 8191);
    const std::vector<std::size_t> ends = {20000, document.size() - 100, document.size()};
    for (bool pumping : {false, true}) {
        SCOPED_TRACE(pumping ? "a handler that pumps" : "a plain handler");
        std::atomic<std::size_t> count{0};
        std::atomic<int> partsArrived{0};
        ScriptedPeer peer([&](int fd) {
            ReadRequest(fd);
            WriteAll(fd, "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(document.size()) +
                             "\r\n\r\n");
            partsArrived = WriteInParts(fd, document, ends, count);
        });
        THttpCli cli;
        cli.URL = "http://127.0.0.1:" + std::to_string(peer.port) + "/doc";
        std::ostringstream stream;
        cli.RcvdStream = &stream;
        std::string pieces;
        std::size_t largest = 0;
        cli.OnDocData = [&](THttpCli*, const char* data, int length) {
            largest = std::max(largest, std::size_t(length));
            pieces.append(data, std::size_t(length));
            count = pieces.size();
            if (pumping) ProcessApplicationMessages();
        };
        Outcome o = Request(cli, httpGET);
        EXPECT_EQ(o.error, "");
        EXPECT_EQ(partsArrived, 3) << "a part waited for the next";
        EXPECT_LE(largest, std::size_t(kHttpReceiveBuffer));
        EXPECT_TRUE(pieces == document);
        EXPECT_TRUE(stream.str() == document);
        EXPECT_EQ(cli.RcvdCount(), std::int64_t(document.size()));
    }
}

TEST(HttpCli, HeaderlessReplyIsHtml) {
    RecordingPeer peer("<HTML>\r\nhello");
    THttpCli cli;
    cli.URL = peer.Url("/");
    Outcome o = Request(cli, httpGET);
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(cli.ContentType(), "text/html");
    EXPECT_EQ(cli.DocName(), "document.htm");
    EXPECT_EQ(cli.RcvdCount(), 13);
}

TEST(HttpCli, ALengthOfZeroCompletesAtOnceAndItsLateCloseEndsNothingElse) {
    // The first server keeps its connection open for a while after the
    // header; the second answers slowly. The first close must not end the
    // second request.
    RecordingPeer first("HTTP/1.0 204 No Content\r\nContent-Length: 0\r\n\r\n", 1500);
    ScriptedPeer second([](int fd) {
        ReadRequest(fd);
        WriteAll(fd, "HTTP/1.0 200 OK\r\n\r\n");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        WriteAll(fd, "slow body");
    });
    THttpCli cli;
    cli.URL = first.Url("/empty");
    DWORD start = GetTickCount();
    Outcome o = Request(cli, httpGET);
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(cli.StatusCode(), 204);
    EXPECT_LT(GetTickCount() - start, 1000u) << "completed only at the server's close";
    EXPECT_FALSE(cli.Connected());
    std::ostringstream doc;
    cli.RcvdStream = &doc;
    cli.URL = "http://127.0.0.1:" + std::to_string(second.port) + "/";
    o = Request(cli, httpGET);
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(doc.str(), "slow body");
}

TEST(HttpCli, AbortDuringAStallEndsTheBlockingCall) {
    ScriptedPeer stalled([](int fd) {
        ReadRequest(fd);
        WriteAll(fd, "HTTP/1.0 200 OK\r\nContent-Length: 1000\r\n\r\npart");
        // Waits for the client to give up.
        ReadUntil(fd, "never");
    });
    THttpCli cli;
    cli.URL = "http://127.0.0.1:" + std::to_string(stalled.port) + "/";
    std::vector<WORD> done;
    cli.OnRequestDone = [&](THttpCli*, THttpRequest, WORD e) { done.push_back(e); };
    Outcome o = Request(cli, httpGET, 300);
    EXPECT_EQ(o.code, 404);
    EXPECT_EQ(o.error, "Connection aborted on request");
    EXPECT_EQ(cli.RequestDoneError(), 3);
    PumpUntil([&] { return !done.empty(); }, 2000);
    EXPECT_EQ(done, std::vector<WORD>{3});
}

TEST(HttpCli, BusyAndNothingToPost) {
    THttpCli cli;
    cli.URL = "http://127.0.0.1:1/";
    try {
        cli.PostASync();
        ADD_FAILURE() << "nothing raised";
    } catch (const EHttpException& e) {
        EXPECT_EQ(e.ErrorCode, 2);
        EXPECT_STREQ(e.what(), "HTTP component has nothing to post");
    }
    ScriptedPeer stalled([](int fd) { ReadUntil(fd, "never"); });
    cli.URL = "http://127.0.0.1:" + std::to_string(stalled.port) + "/";
    cli.GetASync();
    try {
        cli.GetASync();
        ADD_FAILURE() << "nothing raised";
    } catch (const EHttpException& e) {
        EXPECT_EQ(e.ErrorCode, 1);
    }
    cli.Abort();
    EXPECT_EQ(cli.State(), httpReady);
}

TEST(HttpCli, RelocationsToOtherSchemesAndLoopsFailHere) {
    struct Case {
        const char* location;
        const char* reason;
    } cases[] = {
        {"https://127.0.0.1/secure", "Relocation to an unsupported protocol: https"},
        {"FTP://127.0.0.1/file", "Relocation to an unsupported protocol: FTP"},
        {"/again", "Too many relocations"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        RepeatingPeer peer("HTTP/1.0 302 Found\r\nLocation: " + std::string(c.location) +
                           "\r\n\r\n");
        THttpCli cli;
        cli.URL = "http://127.0.0.1:" + std::to_string(peer.port) + "/start";
        Outcome o = Request(cli, httpGET);
        EXPECT_EQ(o.code, 404);
        EXPECT_EQ(o.error, c.reason);
        const int expected = std::string(c.location) == "/again" ? 11 : 1;
        EXPECT_EQ(peer.Requests(), expected);
    }
}

TEST(HttpCli, RelocationToAnotherServerDropsTheCredentialsAndPostBecomesGet) {
    RecordingPeer target("HTTP/1.0 200 OK\r\n\r\nthere");
    RecordingPeer first("HTTP/1.0 302 Found\r\nLocation: " + target.Url("/new?q=1") + "\r\n\r\n");
    THttpCli cli;
    cli.URL = first.Url("/old");
    cli.Username = "anna";
    cli.Password = "pw";
    std::istringstream body("x=1");
    cli.SendStream = &body;
    int changes = 0, done = 0;
    cli.OnLocationChange = [&](THttpCli*) { ++changes; };
    cli.OnRequestDone = [&](THttpCli*, THttpRequest, WORD) { ++done; };
    std::ostringstream doc;
    cli.RcvdStream = &doc;
    Outcome o = Request(cli, httpPOST);
    EXPECT_EQ(o.error, "");
    ASSERT_TRUE(first.peer.Finished() && target.peer.Finished());
    EXPECT_NE(first.request.find("Authorization: Basic YW5uYTpwdw=="), std::string::npos);
    EXPECT_EQ(target.request, "GET /new?q=1 HTTP/1.0\r\n"
                              "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n"
                              "User-Agent: Mozilla/3.0 (compatible)\r\n"
                              "Host: 127.0.0.1:" +
                                  target.Port() + "\r\n\r\n");
    EXPECT_EQ(doc.str(), "there");
    EXPECT_EQ(cli.Location(), target.Url("/new?q=1"));
    EXPECT_EQ(cli.DocName(), "new");
    EXPECT_EQ(changes, 1);
    PumpFor(100);
    EXPECT_EQ(done, 1);
}

TEST(HttpCli, ARefusedConnectionAndAnUnknownHostFailWithTheirReasons) {
    THttpCli cli;
    const RefusedPort closed;
    Outcome o;
    for (const int port : {int(closed.port), 0}) {
        cli.URL = "http://127.0.0.1:" + std::to_string(port) + "/";
        o = Request(cli, httpGET);
        EXPECT_EQ(o.code, 404);
        EXPECT_NE(o.error.find("(Error #10061)"), std::string::npos) << o.error;
    }
    // A label of 64 characters is no DNS name: the resolver refuses it here,
    // without asking any name server.
    cli.URL = "http://" + std::string(64, 'n') + ".invalid/";
    o = Request(cli, httpGET);
    EXPECT_EQ(o.code, 404);
    EXPECT_EQ(o.error, "can't resolve hostname to IP address");
    // A port the socket cannot resolve, or a local address it cannot bind,
    // ends the request at once too, and the next request works.
    RepeatingPeer good("HTTP/1.0 200 OK\r\n\r\n");
    for (const std::string port : {"99999", "65536", "-1", "abc"}) {
        RepeatingPeer relocating("HTTP/1.0 302 Found\r\nLocation: http://127.0.0.1:" + port +
                                 "/\r\n\r\n");
        for (const std::string where : {"URL", "relocation", "SocksPort", "LocalAddr"}) {
            if (where == "LocalAddr" && port != "abc") continue;
            SCOPED_TRACE(where + " " + port);
            WORD done = 0;
            cli.OnRequestDone = [&](THttpCli*, THttpRequest, WORD e) { done = e; };
            const unsigned short to = where == "relocation" ? relocating.port : good.port;
            cli.URL = "http://127.0.0.1:" + (where == "URL" ? port : std::to_string(to)) + "/";
            cli.SetSocksServer(where == "SocksPort" ? "127.0.0.1" : "");
            cli.SetSocksPort(port);
            cli.LocalAddr = where == "LocalAddr" ? "192.0.2.1" : "0.0.0.0";
            o = Request(cli, httpGET, 3000);
            EXPECT_EQ(o.code, 404);
            const std::string fault =
                where == "LocalAddr" ? "winsock.bind failed" : "connect: WSocketResolvePort: ";
            EXPECT_EQ(o.error.rfind("can't connect: " + fault, 0), 0u) << o.error;
            EXPECT_TRUE(PumpUntil([&] { return done == WSAEINVAL; }, 1000));
            cli.URL = "http://127.0.0.1:" + std::to_string(good.port) + "/";
            cli.SetSocksServer("");
            cli.LocalAddr = "0.0.0.0";
            EXPECT_EQ(Request(cli, httpGET).error, "");
        }
    }
}

// A connect through SOCKS that fails before any connection is made (a
// server name that does not resolve, a target port that does not) leaves
// nothing behind: the next request without SOCKS reaches its own server, and
// neither the old SOCKS port nor the old SOCKS address sees it or its
// credentials.
TEST(HttpCli, AConnectFailedThroughSocksLeavesTheNextRequestItsOwnServer) {
    RepeatingPeer own("HTTP/1.0 200 OK\r\n\r\nown");
    RepeatingPeer oldSocksPort("HTTP/1.0 200 OK\r\n\r\nstale");
    std::string atOldSocksAddress;
    {
        ScriptedPeer oldSocksAddress(
            [&](int fd) {
                atOldSocksAddress = ReadRequest(fd);
                WriteAll(fd, "HTTP/1.0 200 OK\r\n\r\nstale");
            },
            "127.0.0.2", own.port);
        const std::string ownUrl = "http://127.0.0.1:" + std::to_string(own.port);
        struct Case {
            std::string server, port, url, fault;
        } cases[] = {
            // A label of 64 characters: refused without asking a name server.
            {std::string(64, 'n') + ".invalid", std::to_string(oldSocksPort.port), ownUrl + "/ok",
             "WSocketResolveHost: "},
            {"127.0.0.2", "1080", "http://127.0.0.1:99999/x", "WSocketResolvePort: "},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.url);
            THttpCli cli;
            cli.Username = "anna";
            cli.Password = "pw";
            cli.URL = c.url;
            cli.SetSocksServer(c.server);
            cli.SetSocksPort(c.port);
            Outcome o = Request(cli, httpGET, 3000);
            EXPECT_EQ(o.error.rfind("can't connect: connect: " + c.fault, 0), 0u) << o.error;
            cli.SetSocksServer("");
            cli.URL = ownUrl + "/private";
            std::ostringstream doc;
            cli.RcvdStream = &doc;
            EXPECT_EQ(Request(cli, httpGET, 3000).error, "");
            EXPECT_EQ(doc.str(), "own");
        }
    }
    EXPECT_EQ(oldSocksPort.Requests(), 0);
    EXPECT_EQ(atOldSocksAddress, "");
}

} // namespace
