// Exports into a folder that already holds a site: its own pictures, left-over
// temporary files, a treePics that links elsewhere, long picture names, and
// files that are no pictures.
#include "script/ExportTree.h"
#include "script/FileSystem.h"
#include "script/ReplacingFile.h"
#include "script/TreeLoader.h"
#include "tests/script/ExportTestSupport.h"
#include "tests/support/FakeUserInterface.h"

#include <gtest/gtest.h>
#include <unistd.h>

using namespace vi;
using namespace vi::test;

namespace {

class ExportFolderTest : public ::testing::Test {
protected:
    FakeProgramFolder program;
    QTemporaryDir site, elsewhere;
    TreeDocument doc;
    FakeUserInterface ui;

    QString In(const char* name) const { return site.filePath(S(name)); }
    QString From(const char* name) const { return elsewhere.filePath(S(name)); }
    ExportResult Export() { return ExportTree(doc, site.path(), false, ui); }
    void AddPicture(const QString& picture)
    {
        AddItem(doc, doc.Root(), S("Item"), [&](ItemRecord& r) { r.MouseOverPic = picture; });
    }
    static QString Listed(const ExportResult& r) { return r.Failures.join(QLatin1Char('\n')); }
};

} // namespace

TEST_F(ExportFolderTest, PicturesOfTheSiteWithOtherBytesStayAndAreListed)
{
    for (const char* name : {"top.gif", "plus.gif", "icon.gif", "same.gif"})
        WriteFile(In("treePics/") + S(name), Gif(QByteArray("site ") + name));
    WriteFile(From("icon.gif"), Gif("another icon"));
    WriteFile(From("same.gif"), Gif("site same.gif"));
    AddPicture(From("icon.gif"));
    AddPicture(From("same.gif"));
    doc.SetTreeChanged(true);

    const ExportResult r = Export();
    EXPECT_TRUE(r.Written);
    EXPECT_TRUE(doc.TreeChanged());
    QStringList expected;
    for (const char* name : {"top.gif", "plus.gif", "icon.gif"})
        expected << In("treePics/") + S(name) + S(": a different file of this name is already there");
    EXPECT_EQ(r.Failures, expected);
    for (const char* name : {"top.gif", "plus.gif", "icon.gif", "same.gif"})
        EXPECT_EQ(ReadFile(In("treePics/") + S(name)), Gif(QByteArray("site ") + name)) << name;
    EXPECT_EQ(ReadFile(In("treePics/mid.gif")), "Black/mid.gif");
}

// Other names, links and FIFOs are covered with the CLI; here what a FIFO
// of the program's name keeps.
TEST_F(ExportFolderTest, OnlyTheExportsOwnTemporaryFilesAreCleanedUp)
{
    const QString own = ReplacingFileTemporaryPrefix() + S("0123456789ab");
    QDir().mkdir(In("treePics"));
    for (const QString& fifo : {In(".notes.tmp-2"), JoinPath(In("treePics"), own)})
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    WriteFile(JoinPath(In("treePics"), own + S("0")), "user's");
    AddPicture(QString());
    EXPECT_TRUE(Export().Complete());
    EXPECT_TRUE(S_ISFIFO(Mode(In(".notes.tmp-2"))));
    EXPECT_TRUE(S_ISFIFO(Mode(JoinPath(In("treePics"), own))));
    EXPECT_EQ(ReadFile(JoinPath(In("treePics"), own + S("0"))), "user's");
}

// A site whose treePics links to the owner's picture folder: the pictures the
// tree names end up in a real treePics; the owner's folder is left as it was,
// even a file there named like the export's temporary files.
TEST_F(ExportFolderTest, TreePicsLinkedToThePictureFolderIsPublishedWithItsPictures)
{
    const QString mine = From("mine"), own = ReplacingFileTemporaryPrefix() + S("0123456789ab");
    WriteFile(JoinPath(mine, S("a.gif")), Gif("mine a"));
    WriteFile(JoinPath(mine, S("b.png")), QByteArray("\x89PNG\r\n\x1a\nmine b", 14));
    WriteFile(JoinPath(mine, S("other.gif")), Gif("not in the tree"));
    AddPicture(JoinPath(mine, S("a.gif")));
    AddPicture(JoinPath(mine, S("b.png")));
    ASSERT_TRUE(Export().Complete());
    QDir(In("treePics")).removeRecursively();
    ASSERT_TRUE(QFile::link(mine, In("treePics")));
    WriteFile(JoinPath(mine, own), "mine");

    TreeDocument loaded;
    ASSERT_TRUE(LoadTreeScript(loaded, In("custom.js"), ui).Replaced());
    const ExportResult r = ExportTree(loaded, site.path(), false, ui);
    EXPECT_TRUE(r.Complete()) << Listed(r).toStdString();
    EXPECT_FALSE(QFileInfo(In("treePics")).isSymLink());
    EXPECT_EQ(ReadFile(In("treePics/a.gif")), Gif("mine a"));
    EXPECT_EQ(ReadFile(In("treePics/b.png")), ReadFile(JoinPath(mine, S("b.png"))));
    EXPECT_FALSE(QFileInfo::exists(In("treePics/other.gif")));
    EXPECT_EQ(Entries(mine), (QStringList{own, S("a.gif"), S("b.png"), S("other.gif")}));
    EXPECT_EQ(ReadFile(JoinPath(mine, own)), "mine");

    // A link that leads nowhere, or pictures missing from the site: each is listed.
    QDir(In("treePics")).removeRecursively();
    ASSERT_TRUE(QFile::link(From("gone"), In("treePics")));
    const ExportResult dangling = ExportTree(loaded, site.path(), false, ui);
    EXPECT_FALSE(dangling.Complete());
    EXPECT_TRUE(Listed(dangling).contains(In("treePics/a.gif: "))) << Listed(dangling).toStdString();
    EXPECT_TRUE(Listed(dangling).contains(In("treePics/b.png: "))) << Listed(dangling).toStdString();
    EXPECT_FALSE(QFileInfo(In("treePics")).isSymLink());
}

TEST_F(ExportFolderTest, PictureNamesUpToTheFileSystemsLimitPublish)
{
    for (const int length : {245, 250, 254, 255}) {
        const QString name = QString(length - 4, QLatin1Char('p')) + S(".gif");
        WriteFile(JoinPath(elsewhere.path(), name), Gif(QByteArray::number(length)));
        AddPicture(JoinPath(elsewhere.path(), name));
    }
    const ExportResult r = Export();
    EXPECT_TRUE(r.Complete()) << Listed(r).toStdString();
    for (const int length : {245, 250, 254, 255})
        EXPECT_EQ(ReadFile(In("treePics/") + QString(length - 4, QLatin1Char('p')) + S(".gif")),
                  Gif(QByteArray::number(length)));
}

// The bytes of a literal, NULs included.
template <std::size_t N> QByteArray B(const char (&bytes)[N]) { return QByteArray(bytes, N - 1); }

TEST(PictureContent, KnowsTheImageFormatsByTheirFirstBytes)
{
    const struct {
        const char* name;
        QByteArray head;
        bool picture;
    } cases[] = {
        {"GIF 87a", B("GIF87a\x01\x00"), true},
        {"GIF 89a", B("GIF89a"), true},
        {"PNG", B("\x89PNG\r\n\x1a\n\0\0\0\rIHDR"), true},
        {"JPEG", B("\xFF\xD8\xFF\xE0\0\x10JFIF"), true},
        {"BMP", B("BM\x36\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0"), true},
        {"ICO", B("\0\0\1\0\1\0\x10\x10"), true},
        {"WebP", B("RIFF\x24\0\0\0WEBPVP8 "), true},
        {"AVIF", B("\0\0\0\034ftypavif\0\0\0\0"), true},
        {"AVIF sequence, compatible brand", B("\0\0\0\030ftypmif1\0\0\0\0avis"), true},
        {"SVG", B("<svg xmlns=\"http://www.w3.org/2000/svg\"/>"), true},
        {"SVG after a BOM, declaration, comment and doctype",
         B("\xEF\xBB\xBF \r\n<?xml version=\"1.0\"?>\n<!-- by hand -->\n<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG "
           "1.1//EN\" \"x\">\n<svg\tviewBox=\"0 0 1 1\">"),
         true},
        {"empty", B(""), false},
        {"text", B("hello"), false},
        {"shell script", B("#!/bin/sh\nrm -rf ~\n"), false},
        {"private key", B("-----BEGIN OPENSSH PRIVATE KEY-----"), false},
        {"GIF cut short", B("GIF8"), false},
        {"HTML", B("<html><svg></svg></html>"), false},
        {"XML that is no SVG", B("<?xml version=\"1.0\"?><svgfont/>"), false},
        {"comment never closed", B("<!-- <svg>"), false},
        {"BMP-like text", B("BMW owners' club members list"), false},
        {"WAVE", B("RIFF\x24\0\0\0WAVEfmt "), false},
        {"MP4", B("\0\0\0\030ftypmp42\0\0\0\0isom"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPictureContent(c.head), c.picture) << c.name;
}

// Every route a picture path comes by ends at the export's copy: only images
// are published from it.
TEST_F(ExportFolderTest, FilesThatAreNoPicturesAreNotPublished)
{
    WriteFile(From("id_rsa.gif"), "-----BEGIN OPENSSH PRIVATE KEY-----\n");
    WriteFile(From("empty.gif"), "");
    WriteFile(From("logo.svg"), "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"/>\n");
    doc.Settings().TreeLeaf = From("id_rsa.gif");
    AddPicture(From("empty.gif"));
    AddPicture(From("logo.svg"));
    const ExportResult r = Export();
    EXPECT_EQ(r.Failures, (QStringList{In("treePics/id_rsa.gif: not a picture: ") + From("id_rsa.gif"),
                                       In("treePics/empty.gif: not a picture: ") + From("empty.gif")}));
    EXPECT_FALSE(QFileInfo::exists(In("treePics/id_rsa.gif")));
    EXPECT_FALSE(QFileInfo::exists(In("treePics/empty.gif")));
    EXPECT_EQ(ReadFile(In("treePics/logo.svg")), ReadFile(From("logo.svg")));
}

// What an export wrote is compared later with the file read back in other pieces.
TEST(ContentHash, DoesNotDependOnHowTheBytesArrive)
{
    QByteArray bytes(200 * 1024 + 7, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 + i / 251);
    const auto hashIn = [&](qsizetype piece) {
        ContentHash hash;
        for (qsizetype at = 0; at < bytes.size(); at += piece)
            hash.Add(QByteArrayView(bytes).sliced(at, std::min(piece, bytes.size() - at)));
        return hash.Result();
    };
    const size_t whole = hashIn(bytes.size());
    for (const qsizetype piece : {1, 1000, 64 * 1024 - 1, 64 * 1024, 64 * 1024 + 1, 150 * 1024})
        EXPECT_EQ(hashIn(piece), whole) << piece;
    bytes[100 * 1024] ^= 1;
    EXPECT_NE(hashIn(4096), whole);
}
