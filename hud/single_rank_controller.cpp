/*
 * Fills one leaderboard row from an entry and, for the player's own row, keeps it current. SetInfo
 * writes the texts, medal, event prize, colours and picture, and may be called again on the same
 * row, because the colours it started with are remembered before the first painting. Update then
 * acts on the own row alone: it replaces the coin text with the local total and tells the board
 * whether the row has scrolled past either end. Texts and images that are null are skipped.
 */
#include "hud/single_rank_controller.h"

#include <charconv>
#include <cmath>

#include "core/coin_manager.h"
#include "core/common_functions.h"
#include "core/country_repository.h"
#include "core/stored_text.h"
#include "core/uplayer_prefs.h"
#include "core/user_manager.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/input_field.h"
#include "engine/log.h"
#include "engine/rect_transform.h"
#include "engine/screen.h"
#include "engine/text.h"
#include "engine/world.h"
#include "hud/leader_board_hud_manager.h"

namespace {

using engine::Color;

constexpr Color Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255, static_cast<float>(g) / 255,
            static_cast<float>(b) / 255, 1};
}

constexpr Color kOddTop = Rgb(255, 198, 43), kOddTopBack = Rgb(200, 122, 52);
constexpr Color kEvenTop = Rgb(255, 223, 43), kEvenTopBack = Rgb(200, 139, 52);
constexpr Color kOwnTop = Rgb(66, 222, 198), kOwnTopBack = Rgb(12, 139, 120);
constexpr Color kOwnCoin = Rgb(12, 139, 120), kOwnCoinBack = Rgb(4, 96, 82);
constexpr Color kOwnText = Rgb(4, 96, 82);
// A prize text longer than this is no list of prizes.
constexpr std::size_t kMaxPrizeText = 4096;

void SetColor(engine::Graphic* graphic, Color color) {
    if (graphic != nullptr) graphic->color = color;
}

Color ColorOf(const engine::Graphic* graphic) {
    return graphic != nullptr ? graphic->color : Color{};
}

void Write(engine::Text* text, const std::string& value) {
    if (text != nullptr) text->text = value;
}

}  // namespace

// Lengths are counted in characters by InputField, not in bytes. An event name of 12 characters
// stays whole; one of 13 becomes its first 11 and "..".
std::string SingleRankController::ShownName(const std::string& name, bool isEvent) {
    const int limit = isEvent ? kEventNameLimit : kMainNameLimit;
    if (engine::InputField::characterCount(name) <= limit) return name;
    return engine::InputField::cutToCharacters(name, limit - 1) + "..";
}

// The whole text must be one number: "1500" gives 1500, while "12k", an empty text or a leading
// space gives 0. The isfinite test is needed because from_chars also accepts "inf" and "nan".
double SingleRankController::ReadCoins(const std::string& total) {
    double coins = 0;
    const char* end = total.data() + total.size();
    const auto [stop, error] = std::from_chars(total.data(), end, coins);
    if (error != std::errc() || stop != end || !std::isfinite(coins) || coins < 0) return 0;
    return coins;
}

// Each single space ends a part, so " 50 30 20" gives "", "50", "30", "20", and rank 1 finds "50"
// at index 1. Two spaces in a row make an empty part and move later prizes down one rank. An empty
// text still gives one empty part.
std::vector<std::string> SingleRankController::PrizeParts() {
    const std::string text = UplayerPrefs::GetString(ENUM_prefsKeys::prize);
    if (text.size() > kMaxPrizeText) {
        engine::Log::write("SingleRankController",
                           "stored prize (" + StoredText::Preview(text) + ") is too long; no prizes");
        return {};
    }
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == ' ')
            parts.emplace_back();
        else
            parts.back().push_back(c);
    }
    return parts;
}

void SingleRankController::Start() {
    const engine::Screen& screen = engine::Screen::of(world());
    // A width of 0 would make the division below meaningless.
    if (screen.width <= 0 || rectTransform == nullptr) return;
    const float aspect = static_cast<float>(screen.height) / static_cast<float>(screen.width);
    // A 1536 x 2048 screen has the ratio 1.333 and gets the fixed size; the upper bound 1.4 itself
    // does not.
    if (aspect >= kMinAspect && aspect < kMaxAspect) rectTransform->sizeDelta = kSquareScreenRowSize;
}

void SingleRankController::Update() {
    if (!isYou) return;
    Write(coinQuantity, CommonFunctions::GetShowableCoinWithUnit(std::round(CoinManager::totalCoinEarned)));
    LeaderBoardHudManager* board = LeaderBoardHudManager::ins;
    if (board == nullptr || rectTransform == nullptr) return;
    // Screen positions run downwards; the anchors are heights from the bottom of the screen.
    const float y = static_cast<float>(engine::Screen::of(world()).height) -
                    rectTransform->screenPosition().y;
    // At or above the upper limit the call is (true, true), at or below the lower one (true,
    // false), and between them (false, false). On a screen 2000 high, a row at screen y 300 has a
    // height of 1700 here.
    if (y >= board->scrollMaxAnchor)
        board->SetVisibleRankitem(true, true);
    else
        board->SetVisibleRankitem(y <= board->scrollMinAnchor, false);
}

void SingleRankController::SetInfo(int id, const std::string& userName,
                                   const std::string& coinQuantity, const std::string& picture,
                                   bool isYou, bool isEvent, const std::string& location) {
    // Must come before any Paint, or the own row's colours would be remembered as the template.
    RememberTemplateColours();
    this->isYou = isYou;
    Write(this->id, std::to_string(id));
    Write(txtUserName, ShownName(userName, isEvent));
    Write(this->coinQuantity, CommonFunctions::GetShowableCoinWithUnit(ReadCoins(coinQuantity)));
    if (country != nullptr && CountryRepository::ins != nullptr)
        country->sprite = CountryRepository::ins->GetCountrySprite(location);

    const LeaderBoardHudManager* board = LeaderBoardHudManager::ins;
    // Ranks 1 to 3 take medals 0 to 2, so the board must hold at least three. Without a board the
    // medal is hidden, which also clears one left from an earlier entry.
    const bool medalled = id >= 1 && id <= 3 && board != nullptr;
    if (medal != nullptr) {
        medal->gameObject().setActive(medalled);
        if (medalled) medal->sprite = board->medals[static_cast<std::size_t>(id - 1)];
    }

    if (isEvent) {
        const std::vector<std::string> parts = PrizeParts();
        // Ranks past the end of the list hide the diamond and empty the text. Rows outside the
        // event leave both untouched.
        const bool prized = id >= 0 && id < static_cast<int>(parts.size());
        if (Diamond_prize != nullptr) Diamond_prize->gameObject().setActive(prized);
        Write(prizeText, prized ? "X " + parts[static_cast<std::size_t>(id)] : "");
    }

    if (isYou) {
        Paint({kOwnTop, kOwnTopBack, kOwnCoin, kOwnCoinBack, kOwnText, kOwnText});
        if (pic != nullptr && UserManager::ins != nullptr) pic->sprite = UserManager::ins->profileImage;
        // Replaces the name written above. The early return keeps the avatar number and the odd
        // and even colours off the own row.
        Write(txtUserName, "You");
        return;
    }
    const bool odd = id % 2 != 0;
    // Starting from the template restores the coin and text colours of a row that was the player's
    // before; only the two top backgrounds change with the rank, so rank 4 gets the even pair.
    Colours colours = template_;
    colours.topBackground = odd ? kOddTop : kEvenTop;
    colours.topBackgroundBack = odd ? kOddTopBack : kEvenTopBack;
    Paint(colours);
    ShowPicture(picture);
}

// Runs once per row: a second reading would pick up colours that Paint has already changed.
void SingleRankController::RememberTemplateColours() {
    if (templateKept_) return;
    template_ = {ColorOf(topBackground),      ColorOf(topBackgroundBack), ColorOf(coinBackground),
                 ColorOf(coinBackgroundBack), ColorOf(id),                ColorOf(txtUserName)};
    templateKept_ = true;
}

void SingleRankController::Paint(const Colours& colours) {
    SetColor(topBackground, colours.topBackground);
    SetColor(topBackgroundBack, colours.topBackgroundBack);
    SetColor(coinBackground, colours.coinBackground);
    SetColor(coinBackgroundBack, colours.coinBackgroundBack);
    SetColor(id, colours.id);
    SetColor(txtUserName, colours.txtUserName);
}

// Avatar n shows gallery picture n - 1, a number past the gallery its last picture. Anything
// that is not a number of 1 or more leaves the picture as it is.
void SingleRankController::ShowPicture(const std::string& picture) {
    if (pic == nullptr || picture.empty() || UserManager::ins == nullptr) return;
    int avatar = 0;
    const char* end = picture.data() + picture.size();
    const auto [stop, error] = std::from_chars(picture.data(), end, avatar);
    if (error != std::errc() || stop != end || avatar < 1) return;
    const std::vector<std::string> profiles = UserManager::ins->ProfilePictures();
    if (profiles.empty()) return;
    // With 8 pictures, avatar 3 gives index 2 and avatar 20 is held to 8, giving index 7. The
    // empty gallery is turned away above, since 0 - 1 would wrap round.
    const std::size_t index = std::min(static_cast<std::size_t>(avatar), profiles.size()) - 1;
    pic->sprite = profiles[index];
}
