# Sources compiled on their own rather than in a unity batch (CMAKE_UNITY_BUILD): each defines a
# file-local name (in an anonymous namespace, or static) that another file of its target defines
# too, or its file-local names hide an engine name another file of the batch brings in. Named
# with the clashing names, so that a file can join again once its helper is shared or renamed.
set(slowmo_unity_alone
  base/UIBaseRewardList.cpp                   # SetActive
  base/collection/UICustomizePreview.cpp      # Child, SetActive
  base/collection/UIOutfits.cpp               # ScaleIn
  base/collection/UIUnlockCharacter.cpp       # Collection
  combat/enemies/HumanEnemyAim.cpp            # kUp
  combat/tokens/UIWeeklyEventRewardPopup.cpp  # Label, Show
  engine/core/LifeCycle.cpp                   # S, State
  engine/core/Log.cpp                         # State
  engine/core/Scene.cpp                       # S
  engine/core/Template.cpp                    # LastElement, Registry
  engine/data/Resources.cpp                   # State
  engine/input/Input.cpp                      # S, State
  engine/render/Camera.cpp                    # Live
  engine/render/Light.cpp                     # Live
  engine/render/RenderPipeline.cpp            # S, State
  engine/render/Renderer.cpp                  # Live
  engine/time/Ease.cpp                        # kTwoPi
  engine/time/TweenRunner.cpp                 # Current
  engine/ui/Canvas.cpp                        # Live
  engine/ui/UIModel.cpp                       # Live
  foundation/VorlixKit.cpp                    # State
  game/LevelHandler.cpp                       # Remote
  game/UIGameplay.cpp                         # Remote
  game/UILevelCompleted.cpp                   # Remote, SetText
  level/world/WorldController.cpp             # Remote
  meta/missions/UIContracts.cpp               # Counter, SetActive
  meta/shops/UISecretShop.cpp                 # BuiltIn, Remote
  meta/shops/UIShop.cpp                       # Remote
  meta/shops/UISlots.cpp                      # Remote, Toggle
  meta/shops/UISlotsItem.cpp                  # Toggle
  meta/story/UIStory.cpp                      # Format, Remote, SetActive
  meta/story/UIStoryBubble.cpp                # SetActive
  meta/weekly/UIDiceButton.cpp                # SetActive
  meta/weekly/UIWeeklyEvent.cpp               # Fill, SetActive
  meta/weekly/UIWeeklyEventMap.cpp            # Show
  meta/weekly/UIWeeklyEventRolls.cpp          # SetActive
  meta/winter/UIChristmasEventHandler.cpp     # SetActive
  meta/winter/UIPresent.cpp                   # Counter, SetActive
  meta/winter/WinterEvent.cpp                 # Remote
  screens/widgets/UIStyle.cpp                 # Text, beside engine::Text under `using namespace engine`
  tests/app/ProgramTest.cpp                   # Outcome
  tests/app/WindowOptionTest.cpp              # Outcome
  tests/engine/core/TemplateTest.cpp          # kRoot
  tests/foundation/VarTest.cpp                # Progress
  tests/game/gameplay/GameplayTest.cpp        # kFrame
  tests/game/handlers/LevelHandlerTest.cpp    # kFrame
  tests/level/modifiers/PathModifierTest.cpp  # Target
  tests/level/modifiers/ShootingModTest.cpp   # Target
  tests/level/path/PathSegmentSetTest.cpp     # ExpectNear
  tests/play/GameplayRunTest.cpp              # kFps
  tests/play/LevelEndPlayTest.cpp             # kFps
  tests/play/MenuPlayTest.cpp                 # kFps
  tests/play/MissionsPlayTest.cpp             # kFps
  tests/play/ScriptScaleTest.cpp              # kFps
  tests/play/ShootingWindowPlayTest.cpp       # kFps, kMiddleY
  tests/play/StatsPlayTest.cpp                # Count
  tests/play/StoryPlayTest.cpp                # kFps
  tests/play/ThreePlayersPlayTest.cpp         # kFps
  tests/play/WeeklyPlayTest.cpp               # kFps
  tests/play/WinterPlayTest.cpp               # kFps
)
list(TRANSFORM slowmo_unity_alone PREPEND "${CMAKE_SOURCE_DIR}/")
set_source_files_properties(${slowmo_unity_alone} DIRECTORY "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/tests"
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
