// The news pictures and the share banner come from the seed folder, and nothing outside it does.
#include "tests/standin/server_fixture.hpp"

#include <unistd.h>

namespace standin_test {
namespace {

class PictureTest : public ServerFixture {
protected:
    httplib::Result get(const std::string& path) { return client_->Get(path.c_str()); }
};

TEST_F(PictureTest, NewsPicturesAndTheBannerAreServedAsJpeg) {
    // The game asks for the domain, the row's path and ".jpg".
    const std::string news = login_new("Qa3kT9").rows("news")[0]["text"];
    auto res = get("/" + news + ".jpg");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Type"), "image/jpeg");
    EXPECT_EQ(res->body, "\xFF\xD8\xFF picture news/first.jpg");
    res = get("/share/banner.jpg");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
}

TEST_F(PictureTest, NothingOutsideTheFolderOrOtherThanJpegIsServed) {
    std::ofstream(dir_ / "secret.jpg") << "outside";
    std::ofstream(dir_ / "seed" / "notes.txt") << "not a picture";
    ASSERT_EQ(::symlink((dir_ / "secret.jpg").c_str(), (dir_ / "seed" / "news" / "link.jpg").c_str()), 0);
    ASSERT_EQ(::symlink((dir_ / "seed" / "news" / "first.jpg").c_str(), (dir_ / "seed" / "inside.jpg").c_str()), 0);
    const char* refused[] = {
        "/../secret.jpg",     "/news/../../secret.jpg",
        "/%2e%2e/secret.jpg", "/news%2f..%2f..%2fsecret.jpg",
        "/news/link.jpg",     "/notes.txt",
        "/seed.json",         "/news/missing.jpg",
        "/news//first.jpg",   "/.hidden.jpg",
        "/news/first.jpg%00", "/",
        "/news/first.jpg/",   "/login.php",
    };
    for (const char* path : refused) {
        auto res = get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 404) << path;
        EXPECT_EQ(res->body.find("outside"), std::string::npos) << path;
    }
    // A link that stays inside the folder is an ordinary file.
    auto res = get("/inside.jpg");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
}

}  // namespace
}  // namespace standin_test
