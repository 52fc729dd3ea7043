/*
 * Tests the gallery from the fetching of lists and documents through a local Nginx to the choice
 * of an attachment and the loading of its texture. List and Picture turn the providers' callbacks
 * into return values by stepping the app until an answer is there. What an online run leaves in
 * the cache is what a later offline run lives on, so the order of fetch, server stop and restart
 * matters. The MediaDocuments tests need no server, since they build their items straight from
 * JSON.
 */
#include "engine/graphics/texture.h"
#include "online/gallery/gallery_image_provider.h"
#include "online/gallery/info_gallery_provider.h"
#include "online/online_fixture.h"

#include <nlohmann/json.hpp>

namespace Testing {
namespace {

using namespace Orvane::Service;
using namespace Orvane::Service::Gallery;
using testing::ElementsAre;
using testing::IsEmpty;
using MediaIds = GalleryProvider::MediaIds;

// Builds the smallest document that MediaItem accepts, with one attachment per name. The
// attachments are empty objects, so the names alone carry the sizes.
MediaItem WithSizes(const std::vector<std::string>& names) {
    Json document{{"_id", "m"}, {"data", Json::object()}, {"_attachments", Json::object()}};
    for (const std::string& name : names)
        document["_attachments"][name] = Json::object();
    return MediaItem(document);
}

class Galleries : public OnlineTest {
protected:
    Galleries() : OnlineTest(DriverOptions{}) {}

    // The optional tells an empty list from no answer yet. If the wait runs out, value() throws
    // and ends the test there.
    MediaIds List(PictureProvider& pictures, const std::string& tag) {
        std::optional<MediaIds> ids;
        pictures.MediaListByObjectTag(tag, [&](const MediaIds& list) { ids = list; });
        EXPECT_TRUE(app.StepUntil([&] { return ids.has_value(); }));
        return ids.value();
    }

    // A null texture is a valid answer, given for a file that is no picture, so the optional
    // around the pointer is what marks that the callback has run.
    Engine::TexturePtr Picture(PictureProvider& pictures, const std::string& id, bool isThumb) {
        std::optional<Engine::TexturePtr> texture;
        pictures.GetTextureByMediaId(id, isThumb, [&](const std::string&, auto loaded) { texture = loaded; });
        EXPECT_TRUE(app.StepUntil([&] { return texture.has_value(); }));
        return texture.value();
    }
};

TEST_F(Galleries, TheBakedGalleryLoadsAndThenWorksOffline) {
    // Held in an optional so that the server can be stopped in the middle of the test.
    std::optional<Nginx> server(std::in_place);
    server->Configure(Settings());
    for (const bool online : {true, false}) {
        InfoGalleryProvider pictures(GalleryProvider::Instance());
        const MediaIds mars = List(pictures, "Mars");
        ASSERT_EQ(mars.size(), 3u);
        EXPECT_EQ(Picture(pictures, mars[0], false)->Width(), 800);
        EXPECT_EQ(Picture(pictures, mars[2], true)->Width(), 256);
        EXPECT_EQ(pictures.mediaData(mars[2])->Name, "Mars: interior");
        EXPECT_EQ(List(pictures, "sat25544").size(), 1u);
        EXPECT_THAT(List(pictures, "Vulcan"), IsEmpty());
        EXPECT_TRUE(Engine::Texture::Load(pictures.dummyResourcePath(online)));

        std::size_t folders = 0;
        GalleryProvider::Instance().RequestGalleryFolders([&](const auto& list) { folders = list.size(); });
        // The wait also serves as the check: it succeeds only when the list holds more than 50
        // folders.
        EXPECT_TRUE(app.StepUntil([&] { return folders > 50; }));
        // Ends the first pass. The second one runs with a restarted app and no server, so every
        // count and width has to come out the same from what was stored. At the end of that pass
        // the reset finds nothing left to stop.
        server.reset();
        Restart();
    }
}

TEST_F(Galleries, WithoutAServerEveryListIsEmptyAtOnce) {
    InfoGalleryProvider pictures(GalleryProvider::Instance());
    bool answered = false;
    // The app is not stepped between the call and the check, so the callback has to run inside the
    // call.
    pictures.MediaListByObjectTag("Earth", [&](const MediaIds& ids) { answered = ids.empty(); });
    EXPECT_TRUE(answered);
}

TEST_F(Galleries, CallersShareADownloadAndOutwaitAFailure) {
    const Nginx server(tree.Path());
    server.Configure(Settings());
    GalleryProvider& gallery = GalleryProvider::Instance();
    std::vector<int> order;
    bool failed = false;
    // Nothing is served under this id yet, so the shared download fails. The failure callback
    // runs, but both success callbacks stay queued.
    gallery.RequestMediaData(
        "a b", [&](const MediaItem*) { order.push_back(1); }, [&] { failed = true; });
    gallery.RequestMediaData("a b", [&](const MediaItem*) { order.push_back(2); });
    ASSERT_TRUE(app.StepUntil([&] { return failed; }));
    EXPECT_THAT(order, IsEmpty());

    Write(tree / "-/a b", R"({"_id": "a b", "data": {}, "_attachments": {"1x1": {"content_type": "image/png"}}})");
    // The third request starts a new download, whose answer serves all three callers in the order
    // in which they asked.
    gallery.RequestMediaData("a b", [&](const MediaItem*) { order.push_back(3); });
    ASSERT_TRUE(app.StepUntil([&] { return !order.empty(); }));
    EXPECT_THAT(order, ElementsAre(1, 2, 3));

    // The cached file lacks the extension that its content type now calls for. It is renamed to a
    // .png and used, so the log stays at two requests, but its bytes give no texture.
    Write(Cache() / "Gallery/a b_1x1", "not a picture, under its older name");
    GalleryImageProvider pictures(gallery);
    EXPECT_FALSE(Picture(pictures, "a b", false));
    EXPECT_TRUE(exists(Cache() / "Gallery/a b_1x1.png"));
    EXPECT_EQ(Requests(server, 2).size(), 2u);
}

using MediaDocuments = OnlineTest;

TEST_F(MediaDocuments, KeepWhatIsWellFormed) {
    // The English entry "X" wins over the plain name "Y", and the number among the localizations
    // is skipped. The link without a rel is dropped, which leaves two. Of the attachments only
    // 1024x768 counts as a size: the others are no object, have three parts, are no numbers, or
    // start with a zero or a sign.
    const MediaItem item(JsonDocument::Parse(R"({"_id": "m", "data": {"name": "Y", "copyright": 5,
        "localization": [3, {"language": "de", "name": "Mond", "auto": true}, {"language": "en", "name": "X"}],
        "links": [{"href": "a", "rel": "canonical"}, {"href": "b"}, {"href": "c", "rel": "Canonical Related"}]},
        "_attachments": {"1024x768": {}, "thumb": 1, "1x2x3": {}, "axb": {"content_type": "video/mp4"},
                         "0800x600": {}, "+8x6": {}}})"));
    EXPECT_EQ(item.Name, "X");
    EXPECT_TRUE(item.AutoLocalization.at("de"));
    EXPECT_EQ(item.Copyright, "");
    ASSERT_EQ(item.Links.size(), 2u);
    EXPECT_TRUE(item.Links[1].IsRelated());
    EXPECT_EQ(item.ShareURL, "c");
    EXPECT_THAT(item.Sizes, ElementsAre(Orvane::MathLib::Vector2I(1024, 768)));
    // An attachment without a content type is taken for a JPEG.
    EXPECT_EQ(item.Extension("1024x768"), ".jpeg");
    EXPECT_EQ(item.Extension("axb"), ".mp4");
    for (const char* text : {"[]", R"({"_id": "", "data": {}, "_attachments": {}})", R"({"_id": "m", "data": {}})"})
        EXPECT_THROW(MediaItem(JsonDocument::Parse(text)), std::runtime_error) << text;
}

TEST_F(MediaDocuments, TheSizeSuitsTheScreen) {
    const InfoGalleryProvider info(GalleryProvider::Instance());
    const MediaItem usual = WithSizes({"1600x1200", "600x800", "800x600", "119x119", "120x160", "240x320", "0x0"});
    EXPECT_EQ(info.imageAttachment(&usual, false), "600x800");
    EXPECT_EQ(info.imageAttachment(&usual, true), "120x160");
    // Each side of 2,000,000,000 fits a 32-bit integer, but the sum and the product of the two do
    // not, so careless arithmetic could make the huge picture look small.
    const MediaItem huge = WithSizes({"2000000000x2000000000", "2000x1500"}), none = WithSizes({});
    EXPECT_EQ(info.imageAttachment(&huge, false), "2000x1500");
    EXPECT_FALSE(info.imageAttachment(&none, false));

    const GalleryImageProvider news(GalleryProvider::Instance());
    // Two entries share the width 1400, and the lower one, 1400x800, is chosen.
    const MediaItem tied = WithSizes({"1400x900", "1160x720", "1400x800"});
    EXPECT_EQ(news.imageAttachment(&tied, false), "1400x800");
    EXPECT_EQ(news.imageAttachment(&tied, true), "1160x720");
}

} // namespace
} // namespace Testing
