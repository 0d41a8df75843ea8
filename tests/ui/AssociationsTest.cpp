// The player as the desktop's handler of its types and of folders, checked
// with the desktop's own tools in the test's private XDG folders.
#include "Brain.h"
#include "Impulses.h"
#include "TestSupport.h"
#include "desktop/MimeAppsList.h"
#include "desktop/mAssocExt.h"

#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace omx;
using omx::test::readText;
using omx::test::runProgram;
using omx::test::writeText;

// One mimeapps.list text before the two changes, and the exact text expected after them.
struct ListCase {
    const char* name;
    const char* before;
    const char* after;
};

// Ours made the default of audio/mpeg, and added for folders.
TEST(MimeAppsListTest, OurEntriesGoInAndEverythingElseStays)
{
    // setDefault puts ours first in the Default Applications value and keeps any others after it;
    // a copy further back is moved rather than repeated. addAssociation appends ours at the end of
    // the Added Associations value. A missing group is added at the end of the text, and a
    // trailing semicolon is added where one is missing. Lines already holding ours keep their
    // spacing. Comments, unreadable bytes, other groups and lines without "=" stay byte for byte,
    // and new keys go after a group's last entry, before its blank lines.
    const ListCase cases[] = {
        { "Empty", "",
            "[Default Applications]\naudio/mpeg=ours.desktop;\n\n[Added "
            "Associations]\ninode/directory=ours.desktop;\n" },
        { "OtherPlayerStaysSecond",
            "[Default Applications]\naudio/mpeg=other.desktop;\naudio/ogg=other.desktop;\n\n"
            "[Added Associations]\ninode/directory=files.desktop\n",
            "[Default Applications]\naudio/mpeg=ours.desktop;other.desktop;\naudio/ogg=other.desktop;\n\n"
            "[Added Associations]\ninode/directory=files.desktop;ours.desktop;\n" },
        { "AlreadyOursIsUntouched",
            "[Added Associations]\ninode/directory = files.desktop; ours.desktop\n\n"
            "[Default Applications]\naudio/mpeg = ours.desktop ; other.desktop\n",
            "[Added Associations]\ninode/directory = files.desktop; ours.desktop\n\n"
            "[Default Applications]\naudio/mpeg = ours.desktop ; other.desktop\n" },
        { "OursMovesToTheFront", "[Default Applications]\naudio/mpeg=a.desktop;ours.desktop;b.desktop;\n",
            "[Default Applications]\naudio/mpeg=ours.desktop;a.desktop;b.desktop;\n\n"
            "[Added Associations]\ninode/directory=ours.desktop;\n" },
        { "GarbleAndOtherGroupsKept",
            "# mine\n\x01\xff garbage\n[Removed Associations]\naudio/mpeg=x.desktop;\n"
            "[Default Applications]\nno equals sign\nvideo/mp4=v.desktop;\n\n\n[Zeta]\nk=v",
            "# mine\n\x01\xff garbage\n[Removed Associations]\naudio/mpeg=x.desktop;\n"
            "[Default Applications]\nno equals "
            "sign\nvideo/mp4=v.desktop;\naudio/mpeg=ours.desktop;\n\n\n[Zeta]\nk=v\n\n"
            "[Added Associations]\ninode/directory=ours.desktop;\n" },
    };
    for (const ListCase& c : cases) {
        MimeAppsList list(c.before);
        list.setDefault("audio/mpeg", "ours.desktop");
        list.addAssociation("inode/directory", "ours.desktop");
        EXPECT_EQ(list.text().toStdString(), c.after) << c.name;
        // Once more changes nothing.
        MimeAppsList again(list.text());
        again.setDefault("audio/mpeg", "ours.desktop");
        again.addAssociation("inode/directory", "ours.desktop");
        EXPECT_EQ(again.text(), list.text()) << c.name;
    }
}

TEST(DesktopEntryTest, ExecArgumentsAreQuotedSoThePathReachesTheProgramAsItIs)
{
    EXPECT_EQ(mAssocExt::execArgument("/usr/bin/Ombrix"), "\"/usr/bin/Ombrix\"");
    EXPECT_EQ(mAssocExt::execArgument("/opt/My Player/Ombrix"), "\"/opt/My Player/Ombrix\"");
    EXPECT_EQ(mAssocExt::execArgument("/o/\"q\"/$HOME/`x`/a\\b/100%/Ombrix"),
        "\"/o/\\\\\"q\\\\\"/\\\\$HOME/\\\\`x\\\\`/a\\\\\\\\b/100%%/Ombrix\"");
}

// What the real audio cell plays, as its list of types gives it.
QString realFileTypes()
{
    // Starts a brain over the audio cells only, asks for the file types with lParam1 as an empty
    // text for the cell to fill, then shuts down. toTextOr gives an empty list if no text came
    // back.
    OwnedBrain brain = makeBrain(OMX_BIN_DIR "/Ombrix");
    brain->search4Cells(OMX_BIN_DIR "/Sonell/", "*.so", true);
    Variant types = "";
    Variant unused = 0;
    brain->sendImpulse(IMPULSE_START, 0, unused, unused);
    brain->sendImpulse(IMPULSE_GET_FILE_TYPES, 0, types, unused);
    brain->sendImpulse(IMPULSE_SHUTDOWN, 0, unused, unused);
    return QString::fromStdString(types.toTextOr(""));
}

// The desktop entry the installation puts in the applications menu offers
// the player for the same types as its associations and its media service.
TEST(PackagedEntryTest, NamesTheMimeTypeOfEveryTypeTheAudioCellPlays)
{
    const QStringList mimeTypes = mAssocExt::audioMimeTypes(realFileTypes());
    for (const char* type : { "audio/mpeg", "audio/x-aiff", "audio/x-aifc", "audio/x-mod", "audio/flac" })
        EXPECT_TRUE(mimeTypes.contains(QLatin1String(type))) << type;
    EXPECT_FALSE(mimeTypes.contains(QStringLiteral("video/ogg"))) << "sound, not films";
    // The packaged entry must hold this exact line on a line of its own, types in the same order,
    // ending with ";".
    const std::string line = "MimeType=" + mimeTypes.join(u';').toStdString() + ";";
    const std::string entry = readText(OMX_PACKAGING_DIR "/io.github.ombrix.Ombrix.desktop");
    EXPECT_NE(entry.find('\n' + line + '\n'), std::string::npos) << "wanted " << line << " in\n" << entry;
}

class AssociationsTest : public testing::Test {
protected:
    // These follow the environment variables, so every path lies in the folders the desktop tools
    // read.
    static std::filesystem::path dataHome() { return std::getenv("XDG_DATA_HOME"); }
    static std::filesystem::path configHome() { return std::getenv("XDG_CONFIG_HOME"); }
    static std::filesystem::path entry() { return dataHome() / "applications" / mAssocExt::kDesktopId; }
    static std::filesystem::path mimeApps() { return configHome() / "mimeapps.list"; }

    // What the desktop's own tool answers for the type's default application.
    static std::string defaultFor(const char* mimeType)
    {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
        EXPECT_FALSE(tool.isEmpty()) << "xdg-mime (xdg-utils) is needed";
        const auto run = runProgram(tool.toStdString(), { "query", "default", mimeType });
        return run.out;
    }
    // desktop-file-validate exits with 0 only for an entry it accepts.
    static void expectValidEntry()
    {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        ASSERT_FALSE(tool.isEmpty()) << "desktop-file-validate (desktop-file-utils) is needed";
        const auto run = runProgram(tool.toStdString(), { QString::fromStdString(entry().string()) });
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    }
};

TEST_F(AssociationsTest, TheTypesBecomeOursWithPlayAndEnqueueAndASecondClickChangesNothing)
{
    const QString host = QStringLiteral("/opt/My Player/Ombrix");
    // Upper-case patterns still map to their types; *.TAR.GZ maps to a type that must end with no
    // default from us.
    mAssocExt::AssociateFileTypes(QStringLiteral("*.MP3;*.OGG;*.WAV;*.TAR.GZ"), host);

    EXPECT_EQ(defaultFor("audio/mpeg"), "ombrix-media.desktop\n");
    EXPECT_EQ(defaultFor("audio/x-wav"), "ombrix-media.desktop\n");
    EXPECT_EQ(defaultFor("application/x-compressed-tar"), "");
    expectValidEntry();
    const std::string text = readText(entry());
    EXPECT_NE(text.find("Name=Ombrix media file\n"), std::string::npos) << text;
    // The main Exec plays the file; the Enqueue action passes /ADD before it.
    EXPECT_NE(text.find("\nExec=\"/opt/My Player/Ombrix\" %f\n\n[Desktop Action Enqueue]"), std::string::npos) << text;
    EXPECT_NE(text.find("\nExec=\"/opt/My Player/Ombrix\" /ADD %f\n"), std::string::npos) << text;
    EXPECT_NE(
        readText(mimeApps()).find("[Added Associations]\ninode/directory=ombrix-media.desktop;\n"), std::string::npos);

    const std::filesystem::path cache = dataHome() / "applications" / "mimeinfo.cache";
    // A second call must leave the entry, mimeapps.list and mimeinfo.cache unchanged byte for
    // byte.
    const std::string before[] = { text, readText(mimeApps()), readText(cache) };
    mAssocExt::AssociateFileTypes(QStringLiteral("*.MP3;*.OGG;*.WAV;*.TAR.GZ"), host);
    EXPECT_EQ(readText(entry()), before[0]);
    EXPECT_EQ(readText(mimeApps()), before[1]);
    EXPECT_EQ(readText(cache), before[2]);
}

TEST_F(AssociationsTest, AnEmptyTypesListStillAssociatesTheFolders)
{
    mAssocExt::AssociateFileTypes(QString(), QStringLiteral("/usr/bin/Ombrix"));
    // With no types only the folder association is written, and the entry carries no MimeType
    // line.
    EXPECT_EQ(readText(mimeApps()), "[Added Associations]\ninode/directory=ombrix-media.desktop;\n");
    expectValidEntry();
    EXPECT_EQ(readText(entry()).find("MimeType="), std::string::npos);
}

TEST_F(AssociationsTest, AnotherApplicationsListKeepsItsEntries)
{
    // An existing list from another application: ours goes before its default, and its other
    // entries stay as they were.
    writeText(mimeApps(),
        "[Default Applications]\naudio/mpeg=other.desktop;\nvideo/mp4=other.desktop;\n\n"
        "[Added Associations]\ninode/directory=files.desktop;\n");
    mAssocExt::AssociateFileTypes(QStringLiteral("*.MP3"), QStringLiteral("/usr/bin/Ombrix"));
    EXPECT_EQ(readText(mimeApps()),
        "[Default Applications]\naudio/mpeg=ombrix-media.desktop;other.desktop;\nvideo/mp4=other.desktop;\n\n"
        "[Added Associations]\ninode/directory=files.desktop;ombrix-media.desktop;\n");
    EXPECT_EQ(defaultFor("audio/mpeg"), "ombrix-media.desktop\n");
}

}  // namespace
