// The hot keys where they cannot be had: no X server (offscreen, as on a
// Wayland desktop) and a process whose id table is full. Each refusal is
// the numbered error, and nothing stays registered.
#include "desktop/AtomTable.h"
#include "desktop/OmHotKeys.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace omx;

TEST(HotKeysWithoutXTest, RegisteringFailsWithTheErrorOfItsStep)
{
    const QString source
        = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral(".cRegHotKey");
    OmHotKeys keys;
    // 16384 ids, 0xC000 to 0xFFFF, and then none.
    std::vector<std::uint16_t> taken;
    while (const auto atom = AtomTable::AddAtom(QStringLiteral("filler %1").arg(taken.size())))
        taken.push_back(*atom);
    ASSERT_EQ(taken.size(), 0x4000U);
    EXPECT_EQ(taken.front(), 0xC000);
    EXPECT_EQ(taken.back(), 0xFFFF);
    auto full = keys.RegisterKey(QStringLiteral("Exit"), 3, 123);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->number, 0x8004041AU);
    EXPECT_EQ(full->description, QStringLiteral("Failed to add GlobalAtom"));
    EXPECT_EQ(full->source, source);

    // A freed id is handed out again; a name already there shares its id.
    AtomTable::DeleteAtom(0xC123);
    EXPECT_EQ(AtomTable::AddAtom(QStringLiteral("again")), 0xC123);
    EXPECT_EQ(AtomTable::AddAtom(QStringLiteral("again")), 0xC123);
    AtomTable::DeleteAtom(0xC123);
    EXPECT_FALSE(AtomTable::AddAtom(QStringLiteral("another"))) << "one use of the shared id is left";
    for (std::uint16_t atom : taken)
        AtomTable::DeleteAtom(atom);

    auto offscreen = keys.RegisterKey(QStringLiteral("Exit"), 3, 123);
    ASSERT_TRUE(offscreen);
    EXPECT_EQ(offscreen->number, 0x8004041BU);
    EXPECT_EQ(offscreen->description, QStringLiteral("Failed to Register Hot Key"));
    EXPECT_EQ(offscreen->source, source);
    // The refused name was not kept.
    EXPECT_EQ(keys.UnregisterKey(QStringLiteral("Exit"))->number, 0x80040419U);
}

}  // namespace
