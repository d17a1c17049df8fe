/*
 * Creates one headless engine on a scratch folder and follows it through a few frames: where it
 * stores its data, what its clock and network report, how an ad loads, and which modules it has.
 * That engine stays alive to the end of the test, because the last step needs its hold on the save
 * folder for a second creation to be refused.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "HostTestSupport.h"
#include "ResultText.h"
#include "engine/ads/AdsSdk.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/audio/Audio.h"
#include "engine/host/HeadlessEngine.h"
#include "engine/services/Assets.h"
#include "engine/services/BusyIndicator.h"
#include "engine/services/Cursor.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/Network.h"
#include "engine/services/WallClock.h"

namespace engine::test {
namespace {

const StoreOptions kGame{0x54455354, "Testgame"};

TEST(HeadlessEngineTest, IsReproducibleAndRefusesAHeldFolder) {
  ScratchFolder folder;
  // The first path is the save folder, where the store's file goes, and the second is the data
  // folder that Assets reports.
  auto made = CreateHeadlessEngine(7, {folder.Path(), folder.Path() / "data"}, kGame);
  ASSERT_TRUE(made) << ErrorOf(made);
  Engine& engine = **made;
  EXPECT_EQ(FindStore(engine)->FilePath(), folder.Path() / KeyValueStore::kFileName);
  EXPECT_EQ(engine.Get<Assets>().DataFolder(), folder.Path() / "data");
  EXPECT_EQ(engine.Get<Network>().InternetReachability(),
            Reachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(engine.Get<WallClock>().NowTicks(), HeadlessClockStart());
  engine.Step(0.5);
  // The clock moves with stepped time, not with real time: a step of 0.5 s adds exactly half of
  // kTicksPerSecond.
  EXPECT_EQ(engine.Get<WallClock>().NowTicks(), HeadlessClockStart() + kTicksPerSecond / 2);
  // A callback thread slower than the frame must not change what the next frame sees.
  auto& sdk = engine.Get<AdsSdk>();
  sdk.Initialize([] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); });
  InterstitialAd ad(sdk, "ca-app-pub-0000000000000000/1111111111");
  ad.LoadAd(AdRequest::Default());
  engine.Step(0.1);
  EXPECT_TRUE(ad.IsLoaded()) << "a house ad is loaded by the end of the frame that asked";
  // Find gives a null pointer for a module the engine lacks, so these can be checked without
  // failing on the lookup itself.
  for (bool present :
       {engine.Find<EventSystem>() != nullptr, engine.Find<Keyboard>() != nullptr,
        engine.Find<Cursor>() != nullptr, engine.Find<Audio>() != nullptr,
        engine.Find<LinkOpener>() != nullptr, engine.Find<BusyIndicator>() != nullptr}) {
    EXPECT_TRUE(present);
  }

  // The first engine is still in scope and holds the folder. The refusal comes back as an error
  // value that names the folder, not as an exception.
  auto second = CreateHeadlessEngine(7, {folder.Path(), folder.Path()}, kGame);
  ASSERT_FALSE(second);
  EXPECT_EQ(second.Error(),
            "the save folder '" + folder.Path().string() + "' is already open in this process");
}

}  // namespace
}  // namespace engine::test
