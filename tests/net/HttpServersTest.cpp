// The HTTP client against real servers started from their Debian packages:
// lighttpd (static files, HEAD, 404, a redirect, Basic authentication and
// a CGI script), tinyproxy in front of it, and dante as a SOCKS server.

#include "net/HttpProt.h"
#include "tests/net/HttpSupport.h"
#include "tests/net/SocketPeers.h"
#include "tests/net/WinsockSupport.h"
#include "tests/support/Scratch.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

constexpr std::int64_t kBigFile = 256ll << 20;

class Lighttpd : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new TempFolder;
        const std::string root = folder_->File("root");
        std::filesystem::create_directories(root + "/docs");
        std::filesystem::create_directories(root + "/private");
        std::ofstream(root + "/docs/club.txt") << "Club ladder\r\nline two\r\n";
        std::ofstream(root + "/private/members.txt") << "members only\n";
        std::ofstream(root + "/echo.cgi")
            << "import os, sys\n"
               "body = sys.stdin.buffer.read(int(os.environ.get('CONTENT_LENGTH') or 0))\n"
               "sys.stdout.buffer.write(b'Content-Type: text/plain\\r\\n\\r\\n' + "
               "os.environ['REQUEST_METHOD'].encode() + b' ' + "
               "os.environ.get('QUERY_STRING', '').encode() + b' ' + body)\n";
        // A large file that costs no disk: a hole reads as zeros.
        std::filesystem::resize_file(
            (std::ofstream(root + "/docs/big.bin"), root + "/docs/big.bin"), kBigFile);
        server_ = StartOnFreePort(
                      [&](unsigned short port) {
                          return LighttpdCommand(folder_->Path(), root, port);
                      },
                      port_)
                      .release();
    }
    static void TearDownTestSuite() {
        delete server_;
        delete folder_;
    }
    void SetUp() override { ASSERT_TRUE(server_->Running()) << "lighttpd did not answer"; }
    static std::string Url(const std::string& path) {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    static TempFolder* folder_;
    static ServerProcess* server_;
    static unsigned short port_;
};
TempFolder* Lighttpd::folder_ = nullptr;
ServerProcess* Lighttpd::server_ = nullptr;
unsigned short Lighttpd::port_ = 0;

TEST_F(Lighttpd, StaticFileHeadAndNotFound) {
    THttpCli cli;
    std::ostringstream doc;
    cli.RcvdStream = &doc;
    cli.URL = Url("/docs/club.txt");
    Outcome o = Request(cli, httpGET);
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(doc.str(), "Club ladder\r\nline two\r\n");
    EXPECT_EQ(cli.StatusCode(), 200);
    EXPECT_EQ(cli.ContentType(), "text/plain");
    EXPECT_EQ(cli.ContentLength(), 23);
    EXPECT_EQ(cli.DocName(), "club.txt");

    doc.str("");
    o = Request(cli, httpHEAD);
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(cli.ContentLength(), 23);
    EXPECT_EQ(doc.str(), "");

    cli.URL = Url("/docs/missing.txt");
    o = Request(cli, httpGET);
    EXPECT_EQ(o.code, 404);
    EXPECT_EQ(o.error, "Not Found");
    EXPECT_EQ(cli.State(), httpReady);
    EXPECT_FALSE(cli.Connected());
}

TEST_F(Lighttpd, ALargeFileArrivesWhole) {
    THttpCli cli;
    cli.URL = Url("/docs/big.bin");
    std::int64_t count = 0;
    bool allZero = true;
    cli.OnDocData = [&](THttpCli*, const char* data, int length) {
        count += length;
        for (int i = 0; i < length; i += 4096)
            allZero = allZero && data[i] == 0;
    };
    Outcome o = Request(cli, httpGET, 60000);
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(count, kBigFile);
    EXPECT_EQ(cli.RcvdCount(), kBigFile);
    EXPECT_EQ(cli.ContentLength(), kBigFile);
    EXPECT_TRUE(allZero);
}

TEST_F(Lighttpd, RedirectIsFollowedOnTheSamePort) {
    THttpCli cli;
    std::ostringstream doc;
    cli.RcvdStream = &doc;
    cli.URL = Url("/old/club.txt");
    Outcome o = Request(cli, httpGET);
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(doc.str(), "Club ladder\r\nline two\r\n");
    EXPECT_EQ(cli.Location(), Url("/docs/club.txt"));
    EXPECT_EQ(cli.DocName(), "club.txt");
}

TEST_F(Lighttpd, BasicAuthentication) {
    struct Case {
        std::string url, user, password;
        int code;
    } cases[] = {
        {Url("/private/members.txt"), "anna", "s3cret", 0},
        {"http://anna:s3cret@127.0.0.1:" + std::to_string(port_) + "/private/members.txt", "", "",
         0},
        {Url("/private/members.txt"), "anna", "wrong", 401},
        {Url("/private/members.txt"), "", "", 401},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url + " " + c.user + ":" + c.password);
        THttpCli cli;
        std::ostringstream doc;
        cli.RcvdStream = &doc;
        cli.URL = c.url;
        cli.Username = c.user;
        cli.Password = c.password;
        Outcome o = Request(cli, httpGET);
        EXPECT_EQ(o.code, c.code) << o.error;
        if (c.code == 0) {
            EXPECT_EQ(doc.str(), "members only\n");
        } else {
            ASSERT_FALSE(cli.AuthorizationRequest().empty());
            EXPECT_EQ(cli.AuthorizationRequest()[0].substr(0, 19), "Basic realm=\"club\",");
        }
    }
    // Credentials a URL gave go again to its host and port, and to no other.
    std::string elsewhere;
    ScriptedPeer other([&](int fd) {
        elsewhere = ReadRequest(fd);
        WriteAll(fd, "HTTP/1.0 200 OK\r\n\r\n");
    });
    THttpCli cli;
    for (const std::string& url : {cases[1].url, Url("/private/members.txt"),
                                   "http://127.0.0.1:" + std::to_string(other.port) + "/"}) {
        cli.URL = url;
        EXPECT_EQ(Request(cli, httpGET).code, 0) << url;
    }
    ASSERT_TRUE(other.Finished());
    EXPECT_EQ(elsewhere.find("Authorization"), std::string::npos) << elsewhere;
}

TEST_F(Lighttpd, CgiGetsTheQueryAndThePostedBody) {
    THttpCli cli;
    std::ostringstream doc;
    cli.RcvdStream = &doc;
    cli.URL = Url("/echo.cgi?a=1&b=%26");
    Outcome o = Request(cli, httpGET);
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(doc.str(), "GET a=1&b=%26 ");
    doc.str("");
    std::istringstream body("x=" + std::string(20000, 'y'));
    cli.SendStream = &body;
    cli.URL = Url("/echo.cgi");
    o = Request(cli, httpPOST);
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(doc.str(), "POST  x=" + std::string(20000, 'y'));
    EXPECT_EQ(cli.SentCount(), 20002);
}

TEST_F(Lighttpd, ThroughTinyproxy) {
    if (!ProgramExists("/usr/bin/tinyproxy")) GTEST_SKIP() << "tinyproxy is not installed";
    TempFolder folder;
    unsigned short port = 0;
    const auto proxy = StartOnFreePort(
        [&](unsigned short p) {
            std::ofstream(folder.File("tinyproxy.conf"))
                << "Port " << p << "\nListen 127.0.0.1\nTimeout 30\nMaxClients 10\n"
                << "Allow 127.0.0.1\nLogLevel Error\n";
            return std::vector<std::string>{"/usr/bin/tinyproxy", "-d", "-c",
                                            folder.File("tinyproxy.conf")};
        },
        port);
    ASSERT_TRUE(proxy->Running()) << "tinyproxy did not answer";
    for (const std::string& form :
         {std::string("127.0.0.1"), "http://127.0.0.1:" + std::to_string(port)}) {
        SCOPED_TRACE(form);
        THttpCli cli;
        std::ostringstream doc;
        cli.RcvdStream = &doc;
        cli.Proxy = form;
        cli.ProxyPort = std::to_string(port);
        cli.URL = Url("/old/club.txt");
        Outcome o = Request(cli, httpGET);
        EXPECT_EQ(o.error, "");
        EXPECT_EQ(doc.str(), "Club ladder\r\nline two\r\n");
        bool via = false;
        for (const std::string& line : cli.RcvdHeader())
            via = via || line.rfind("Via: ", 0) == 0;
        EXPECT_TRUE(via) << "the reply did not pass the proxy";
    }
}

TEST_F(Lighttpd, ThroughDanteAtBothLevels) {
    TempFolder folder;
    unsigned short port = 0;
    const auto socks =
        StartOnFreePort([&](unsigned short p) { return DanteCommand(folder.Path(), p); }, port);
    ASSERT_TRUE(socks->Running()) << "danted did not answer";
    for (const char* level : {"4", "5"}) {
        SCOPED_TRACE(level);
        THttpCli cli;
        cli.SetSocksServer("127.0.0.1");
        cli.SetSocksPort(std::to_string(port));
        cli.SetSocksLevel(level);
        int socksConnected = 0;
        cli.OnSocksConnected = [&](TCustomWSocket*, WORD e) { socksConnected += e == 0; };
        // A relocation and a later request go through the server too.
        for (const char* path : {"/old/club.txt", "/docs/club.txt"}) {
            std::ostringstream doc;
            cli.RcvdStream = &doc;
            cli.URL = Url(path);
            Outcome o = Request(cli, httpGET);
            EXPECT_EQ(o.error, "");
            EXPECT_EQ(doc.str(), "Club ladder\r\nline two\r\n");
        }
        EXPECT_EQ(socksConnected, 3);
        EXPECT_EQ(cli.SocksLevel(), level);
    }
}

} // namespace
