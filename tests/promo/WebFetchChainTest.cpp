// The shared web fetch chain through a small fake owner against a loopback web service: the
// whole chain, list failures, short and wrong-shaped documents, the guards, a file that cannot be
// written, image failures and an owner that has gone before its answer.
#include "promo/WebFetchChain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/files/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/promo/LoopbackWebService.h"

namespace {

using Entry = WebFetchChain::Entry;

// A node that owns a chain the way the game's three owners do, and records what reaches it.
class FakeOwner : public eng::Node {
public:
    // Filled in by the callbacks of the owner's chain, which hold it by reference. It belongs to
    // the fixture and not to the owner, so a test can still read it after the owner is destroyed.
    // Tests reset it by assignment, which keeps the same object in place and so leaves the
    // references in earlier owners' callbacks valid.
    struct Seen {
        int listFailed = 0, readStarted = 0, shortFile = 0, images = 0;
        std::vector<std::vector<Entry>> documents;
        eng::RefPtr<eng::Texture> texture;
    };

    static eng::RefPtr<FakeOwner> create(WebFetchChain::Description description, Seen& seen) {
        return eng::make<FakeOwner>(std::move(description), seen);
    }
    // Members are initialised in declaration order, so savedFilePath already exists when it is
    // handed to the chain. The lambdas from callbacks() capture this while the owner is still
    // being built, which is fine because they only store the pointer here and run later.
    FakeOwner(WebFetchChain::Description description, Seen& seen)
        : chain(std::move(description), callbacks(seen), savedFilePath) {}

    void start() { chain.sendListRequest(request, this, &FakeOwner::onList); }
    void onList(eng::HttpClient*, eng::HttpResponse* response) { chain.onListResponse(response); }
    void onImage(eng::HttpClient*, eng::HttpResponse* response) { chain.onImageResponse(response); }
    void fetchImage(const std::string& url) {
        // The request the chain hands back replaces the one used for the list, so the owner holds
        // one request at a time.
        request = chain.getProfilePictureFromServer(url.c_str(), this, &FakeOwner::onImage);
    }

    // Nothing in this class assigns it: the chain fills it in with the path of the file it saved.
    // It has to stay declared above chain, whose constructor takes it.
    std::string savedFilePath;
    eng::RefPtr<eng::HttpRequest> request = eng::make<eng::HttpRequest>();
    std::string imageUrl;  // fetched when a document arrives, unless empty
    WebFetchChain chain;

private:
    // The five steps are matched by position: list failed, read started, short file, document,
    // image. The first three have the same shape, so swapping two of them would still compile and
    // would count the wrong event.
    WebFetchChain::Callbacks callbacks(Seen& seen) {
        return {[&seen] { ++seen.listFailed; },
                [&seen] { ++seen.readStarted; },
                [&seen] { ++seen.shortFile; },
                [this, &seen](const std::vector<Entry>& entries) {
                    // Records a copy before any image is requested, so a test can wait for the
                    // document alone and then look at what the image step does.
                    seen.documents.push_back(entries);
                    if (!imageUrl.empty()) fetchImage(imageUrl);
                },
                [&seen](eng::RefPtr<eng::Texture> texture) {
                    ++seen.images;
                    seen.texture = std::move(texture);
                }};
    }
};

// The same path that WebService::kNewGamePath resolves to in the last test of this file.
constexpr const char* kListPath = "/webservice/api/singlegame/26";

// Leaves the guards and the log switches at their defaults, with which the whole chain runs. Tests
// that need a guard, a log line or another member name change the returned copy before passing it
// to addOwner.
WebFetchChain::Description listDescription() {
    WebFetchChain::Description d;
    d.path = kListPath;
    d.fileName = "fake.json";
    d.memberName = [] { return std::string("games"); };
    // The order here is the order of the strings in an Entry, whatever order the document uses:
    // {"link": "second", "icon": "b"} is read as {"b", "second"}.
    d.fields = {"icon", "link"};
    return d;
}

class WebFetchChainTest : public ::testing::Test {
protected:
    WebFetchChainTest() {
        scene = eng::Scene::create();
        driver.runScene(scene);
    }
    // The local reference ends on return, which leaves the scene holding the owner. The raw
    // pointer is therefore good only while the owner is still a child of the scene. Owners from
    // earlier rounds of a loop stay in the scene and share the same seen.
    FakeOwner* addOwner(WebFetchChain::Description d = listDescription()) {
        auto owner = FakeOwner::create(std::move(d), seen);
        scene->addChild(owner);
        return owner.get();
    }
    std::string savedFile(const std::string& name = "fake.json") const {
        return eng::FileUtils::instance().getStringFromFile(driver.writablePath() + name);
    }
    // Asks the file system directly, so a file that exists but is empty still counts, which
    // savedFile() could not tell from no content.
    bool fileExists(const std::string& name = "fake.json") const {
        return std::filesystem::exists(driver.writablePath() + name);
    }
    // Serves the bundled icon as the downloaded image, so its expected size can be taken from the
    // same file on disk.
    std::string imageBytes() const {
        return eng::FileUtils::instance().getStringFromFile(
            eng::FileUtils::instance().fullPathForFilename("web_new_game_icon.png"));
    }

    // Declared first, so it is built before the web service and the scene and destroyed after
    // them; both are used together with a running driver.
    eng::TestDriver driver;
    test::LoopbackWebService web;
    eng::RefPtr<eng::Scene> scene;
    FakeOwner::Seen seen;
};

TEST_F(WebFetchChainTest, aListIsSavedUnchangedReadBackAndItsImageBecomesATexture) {
    // The uneven spacing, the line break and the extra member "other" would be lost if the chain
    // rewrote the JSON, so comparing the file with this text shows that the bytes are saved as
    // received. The second element has its fields in reverse order to show that they are picked by
    // name.
    const std::string body = "{ \"games\": [ {\"icon\": \"" + web.url("/icon.png") +
                             "\", \"link\": \"first\", \"other\": 1},\n {\"link\": \"second\", \"icon\": \"b\"} ] }";
    web.answer(kListPath, body);
    web.answer("/icon.png", imageBytes(), "image/png");
    FakeOwner* owner = addOwner();
    owner->imageUrl = web.url("/icon.png");
    owner->start();

    // The image callback is the last step of the chain, so once it has run the earlier steps can
    // be checked without more waiting.
    ASSERT_TRUE(web.stepUntil(driver, [&] { return seen.images == 1; }));
    EXPECT_EQ(savedFile(), body);
    EXPECT_EQ(owner->savedFilePath, driver.writablePath() + "fake.json");
    ASSERT_EQ(seen.documents.size(), 1u);
    EXPECT_EQ(seen.documents[0], (std::vector<Entry>{{web.url("/icon.png"), "first"}, {"b", "second"}}));
    EXPECT_EQ(seen.readStarted, 1);
    // The counters only go up, so a sum of zero means that neither of the two was called.
    EXPECT_EQ(seen.shortFile + seen.listFailed, 0);
    ASSERT_NE(seen.texture, nullptr);
    const auto placeholder = eng::Texture::createFromFile(eng::FileUtils::instance().fullPathForFilename("web_new_game_icon.png"));
    EXPECT_EQ(seen.texture->getContentSize().width, placeholder->getContentSize().width);
    EXPECT_TRUE(driver.logged("\n"));
    EXPECT_TRUE(driver.logged(web.url("/icon.png")));
    EXPECT_FALSE(driver.logged("Http Test, dump data: "));
    // One hit shows that the document was read back from the saved file and not requested a second
    // time.
    EXPECT_EQ(web.hits(kListPath), 1);
}

TEST_F(WebFetchChainTest, aFailedListLogsItsThreeLinesAndCallsTheFailureStepOnly) {
    struct Case {
        const char* name;
        int status;         // 0: nothing listens at the base
        const char* codeLine;
    };
    const Case cases[] = {
        {"error page", 500, "onHttpRequestCompleted - Response code: 500"},
        {"not found", 404, "onHttpRequestCompleted - Response code: 404"},
        {"refused", 0, "onHttpRequestCompleted - Response code: 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Owners of earlier rounds are still in the scene, but their chains have ended, so a fresh
        // count belongs to this round's owner.
        seen = {};
        // Without this, the "Response failed" line of the previous case would satisfy the check of
        // the next one.
        driver.clearRecords();
        // Points the base at a port where nothing listens. The loop does not point it back at web,
        // so the refused case has to stay last.
        if (c.status == 0)
            WebService::setWebServiceBase("http://127.0.0.1:" + std::to_string(eng::test::LoopbackServer::closedPort()));
        else
            web.answer(kListPath, "<html><body>Server Error</body></html>", "text/html", c.status);
        addOwner()->start();
        ASSERT_TRUE(web.stepUntil(driver, [&] { return seen.listFailed == 1; }));
        EXPECT_TRUE(driver.logged(c.codeLine));
        EXPECT_TRUE(driver.logged("onHttpRequestCompleted - Response failed"));
        EXPECT_TRUE(driver.logged("onHttpRequestCompleted - Error buffer: "));
        EXPECT_EQ(seen.readStarted + seen.shortFile, 0);
        EXPECT_TRUE(seen.documents.empty());
        // The 500 and 404 answers do carry a body, so a missing file shows that the body of a
        // failed answer is not saved.
        EXPECT_FALSE(fileExists());
    }
}

// These answers succeed as HTTP, so the chain saves them first and finds out that they are
// unusable only when it reads the file back. That is why the short-file step is expected here and
// the list-failure step is not.
TEST_F(WebFetchChainTest, shortOrWrongShapedBodiesAreSavedAndTakeTheShortFilePath) {
    const char* bodies[] = {
        "",
        "[]",
        "{}",
        "<!DOCTYPE html><html><head><title>502 Bad Gateway</title></head><body></body></html>",
        "{\"games\": [{\"icon\": \"a\", \"link\": \"b\"}]",  // cut short
    };
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        seen = {};
        web.answer(kListPath, body, "text/html");
        addOwner()->start();
        ASSERT_TRUE(web.stepUntil(driver, [&] { return seen.shortFile == 1; }));
        // Each round overwrites the file of the one before, so this also shows that a shorter body
        // leaves no tail of a longer one behind.
        EXPECT_EQ(savedFile(), body);
        EXPECT_TRUE(seen.documents.empty());
        EXPECT_EQ(seen.listFailed, 0);
    }
}

// Calls readWebList directly, without a chain or a web service. One bad element rejects the whole
// document and not just that element, while unknown members are ignored and an empty array is a
// valid list with no entries.
TEST(WebFetchChainReadList, onlyADocumentOfTheExpectedShapeGivesAList) {
    const std::vector<std::string> fields{"icon", "link"};
    struct Case {
        std::string text;
        bool usable;
    };
    const Case cases[] = {
        {R"({"games": [{"icon": "a", "link": "b"}]})", true},
        {R"({"games": []})", true},
        {R"({"other": 1, "games": [{"link": "b", "icon": "a", "x": null}]})", true},
        {"", false},
        {"{}", false},
        {"  ", false},
        {R"([{"icon": "a", "link": "b"}])", false},                   // top level not an object
        {R"({"game": [{"icon": "a", "link": "b"}]})", false},         // member missing
        {R"({"games": {"icon": "a", "link": "b"}})", false},          // member not an array
        {R"({"games": [{"icon": "a", "link": "b"}, "c"]})", false},   // an element not an object
        {R"({"games": [{"icon": "a"}]})", false},                     // a field missing
        {R"({"games": [{"icon": "a", "link": 7}]})", false},          // a field not a string
        {R"({"games": [{"icon": "a", "link": "b"}]} trailing)", false},
        {"<html><body>Service Unavailable</body></html>", false},
        // Nesting far too deep does not parse, wherever it is.
        {"{\"games\": " + std::string(140000, '[') + std::string(140000, ']') + "}", false},
        {R"({"games": [{"icon": "a", "link": "b", "x": )" + std::string(140000, '[') + std::string(140000, ']') + "}]}", false},
        {R"({"games": [{"icon": "a", "link": "b", "x": [[[[[[[[]]]]]]]]}]})", true},
    };
    // The nested cases are about 280000 characters long, so a failure prints only the first 80.
    for (const Case& c : cases)
        EXPECT_EQ(readWebList(c.text, "games", fields).has_value(), c.usable) << c.text.substr(0, 80);
    EXPECT_FALSE(readWebList(R"({"": [{"icon": "a", "link": "b"}]})", "", fields));
}

// With a cap of 2 the third element, a plain string, is not looked at. The same kind of element
// makes the uncapped call in the test above return nothing.
TEST(WebFetchChainReadList, elementsBeyondTheCapAreNeitherReadNorChecked) {
    const auto list = readWebList(
        R"({"games": [{"icon": "1", "link": "a"}, {"icon": "2", "link": "b"}, "not an object"]})", "games",
        {"icon", "link"}, 2);
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, (std::vector<Entry>{{"1", "a"}, {"2", "b"}}));
}

// Each case closes one guard and leaves the other two open. A closed list or write guard leaves no
// file and also prevents the read; a closed read guard leaves the file in place but stops before
// the read-started callback. None of the three counts as a list failure.
TEST_F(WebFetchChainTest, guardsStopTheChainAtTheirStep) {
    web.answer(kListPath, R"({"games": [{"icon": "a", "link": "b"}]})");
    struct Case {
        const char* name;
        bool list, write, read;
        bool fileWritten;
    };
    const Case cases[] = {
        {"list guard", false, true, true, false},
        {"write guard", true, false, true, false},
        {"read guard", true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen = {};
        // Clears what an earlier case may have written, so that fileExists() speaks for this case
        // alone. Removing a file that is not there is no error.
        std::filesystem::remove(driver.writablePath() + "fake.json");
        auto d = listDescription();
        d.listGuard = [&c] { return c.list; };
        d.writeGuard = [&c] { return c.write; };
        d.readGuard = [&c] { return c.read; };
        addOwner(d)->start();
        // A stopped chain calls nothing back, so there is no event to wait for and the test lets
        // the traffic settle instead.
        ASSERT_TRUE(web.settle(driver));
        EXPECT_EQ(fileExists(), c.fileWritten);
        EXPECT_EQ(seen.readStarted + seen.shortFile + seen.listFailed, 0);
        EXPECT_TRUE(seen.documents.empty());
    }
}

TEST_F(WebFetchChainTest, theListCallbackLogsTheOwnersExtraLines) {
    web.answer(kListPath, R"({"games": []})");
    auto d = listDescription();
    d.logDumpData = true;
    d.logSavedPath = true;
    addOwner(d)->start();
    // The empty array still arrives as a document with no entries, so the chain has run past both
    // log lines by now.
    ASSERT_TRUE(web.stepUntil(driver, [&] { return seen.documents.size() == 1; }));
    EXPECT_TRUE(driver.logged("Http Test, dump data: "));
    EXPECT_TRUE(driver.logged("Path= " + driver.writablePath() + "fake.json"));
}

TEST_F(WebFetchChainTest, aFileThatCannotBeWrittenIsSkippedAndTheReadStillRuns) {
    // A directory that already has the file's name makes the write fail. The read then finds no
    // usable text and ends in the short-file step.
    std::filesystem::create_directory(driver.writablePath() + "fake.json");
    web.answer(kListPath, R"({"games": [{"icon": "a", "link": "b"}]})");
    addOwner()->start();
    ASSERT_TRUE(web.stepUntil(driver, [&] { return seen.shortFile == 1; }));
    EXPECT_EQ(seen.readStarted, 1);
    EXPECT_TRUE(std::filesystem::is_directory(driver.writablePath() + "fake.json"));
}

TEST_F(WebFetchChainTest, theMemberNameIsAskedWhenTheFileIsRead) {
    web.answer(kListPath, R"({"banner2": [{"icon": "a", "link": "b"}]})");
    // The lambda reads turn through a reference. It is 1 when the owner is built and 2 by the time
    // the file is read, and the document only has "banner2". A name taken at construction would be
    // "banner1", which would end in the short-file step.
    int turn = 1;
    auto d = listDescription();
    d.memberName = [&turn] { return "banner" + std::to_string(turn); };
    FakeOwner* owner = addOwner(d);
    turn = 2;
    owner->start();
    ASSERT_TRUE(web.stepUntil(driver, [&] { return seen.documents.size() == 1; }));
    EXPECT_EQ(seen.documents[0], (std::vector<Entry>{{"a", "b"}}));
}

TEST_F(WebFetchChainTest, aFailedOrUndecodableImageEndsTheChainSilently) {
    web.answer(kListPath, R"({"games": [{"icon": "a", "link": "b"}]})");
    web.answer("/garbage.png", "this is not an image", "image/png");
    // Three ways to get no picture: a path with no answer set, an answer that is not an image, and
    // a URL without a scheme. The last is written as an empty string because FakeOwner takes an
    // empty imageUrl to mean no fetch, so it is swapped for "no scheme" below.
    for (const std::string& url : {web.url("/missing.png"), web.url("/garbage.png"), std::string()}) {
        SCOPED_TRACE(url);
        seen = {};
        FakeOwner* owner = addOwner();
        owner->imageUrl = url.empty() ? "no scheme" : url;
        owner->start();
        ASSERT_TRUE(web.stepUntil(driver, [&] { return seen.documents.size() == 1; }));
        // The image is requested only once the document has arrived, so checking the image count
        // straight away would pass without proving anything.
        ASSERT_TRUE(web.settle(driver));
        EXPECT_EQ(seen.images, 0);
        EXPECT_EQ(seen.listFailed, 0);
    }
}

TEST_F(WebFetchChainTest, anAnswerForAnOwnerThatHasGoneDoesNothing) {
    web.answer(kListPath, R"({"games": [{"icon": "a", "link": "b"}]})");
    FakeOwner* owner = addOwner();
    owner->start();
    scene->removeChild(owner);  // the last reference: the owner is destroyed
    ASSERT_TRUE(web.settle(driver));
    // Shows that the request did reach the service, so the empty results come from the owner being
    // gone and not from a request that was never sent.
    EXPECT_EQ(web.hits(kListPath), 1);
    EXPECT_FALSE(fileExists());
    EXPECT_TRUE(seen.documents.empty());
    EXPECT_EQ(seen.listFailed + seen.shortFile + seen.readStarted, 0);
}

// The base is shared by the whole process, so the first check holds only while no earlier test has
// left another base behind.
TEST(WebServiceBase, defaultsToTheBuildSettingAndJoinsPathsWithOneSeparator) {
    EXPECT_EQ(WebService::webServiceBase(), BuildConfig::kWebServiceBase);
    // This base ends in a slash and the path begins with one, yet the URL has a single slash
    // between them. The build setting below has no trailing slash and gives the same result.
    WebService::setWebServiceBase("http://127.0.0.1:8080/");
    EXPECT_EQ(WebService::urlFor(WebService::kNewGamePath), "http://127.0.0.1:8080/webservice/api/singlegame/26");
    // Puts the build setting back, both for the next check and for tests that run later in the
    // same process.
    WebService::setWebServiceBase(BuildConfig::kWebServiceBase);
    EXPECT_EQ(WebService::urlFor(WebService::kMoreGamesPath),
              std::string(BuildConfig::kWebServiceBase) + "/webservice/api/moregames/26");
}

}  // namespace
