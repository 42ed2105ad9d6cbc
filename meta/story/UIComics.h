#pragma once
// The comic viewer inside the story screen: one page per unlocked comic in a paged scroll, the
// arrows, the comic's number and episode, and a zoomed view. Comic g's picture is the resource
// "Comics/" + (g + 1): the newest loads at once, the others asynchronously when their page is
// first shown, each once. Not a registered panel: the story screen opens it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/data/FieldList.h"
#include "engine/data/Resources.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/widgets/UIPagedScroll.h"

class UIStory;
class UIStoryBubble;

class UIComics : public engine::Component {
public:
    struct LoadingRequest {
        bool done = false;
        std::optional<engine::ResourceRequest<engine::Texture>> request;
        engine::Ref<engine::Image> target;
        engine::Ref<engine::GameObject> spinner;
        std::string path;
    };

    std::function<void()> onClose;  // one-shot, run by Hide
    int comicCount = 21;
    engine::Ref<UIPagedScroll> scroll;
    engine::Ref<engine::RectTransform> comicsContent, comicsViewport;
    std::shared_ptr<engine::Template> comicPrefab;
    engine::Ref<engine::Text> pages, episode, title;
    engine::Ref<engine::Button> left, right;
    engine::Ref<engine::GameObject> preview;
    engine::Ref<engine::Image> previewImg, background;
    ENGINE_FIELDS(comicCount, scroll, comicsContent, comicsViewport, comicPrefab, pages, episode, title, left, right,
                  preview, previewImg, background)

    static constexpr float kDimmed = 50.0f / 255.0f;

    void Awake() override;
    void Update() override;

    void Show(UIStory* story, UIStoryBubble* bubble, bool unlocked);
    void Hide();
    int GetComicsCount() const { return comicCount; }
    int CurrentPage() const { return scroll.Get() ? scroll->currentPage : 0; }
    int PageCount() const { return comicsContent.Get() ? comicsContent->ChildCount() : 0; }

    void Left();
    void Right();
    void ShowPreview();
    void ExitPreview();
    void OnScrollEnded();
    void UpdateControls();

    const std::vector<LoadingRequest>& Requests() const { return requests; }
    engine::Vector2 ZoomOrigin() const { return _zoomFrom; }

private:
    void AddPages(int from);
    void Load(int page, bool atOnce);

    engine::Ref<engine::CanvasGroup> _fader;
    UIStory* _story = nullptr;
    engine::Vector2 _zoomFrom{0.5f, 0.5f};
    std::vector<LoadingRequest> requests;
};
