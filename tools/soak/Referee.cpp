#include "Referee.h"

#include "Overloaded.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <variant>

namespace check {

namespace {

    using game::Flag;
    using game::Shape;
    using game::Text;

    constexpr std::int32_t BallSize = 33;
    constexpr std::int32_t PaddleWidth = 113;
    constexpr std::int32_t PaddleTop = 576;
    constexpr double LevelSize = game::LevelSize;
    constexpr int DrawsPerNextLevel = 36; // Top and Left of each of the 18 bricks
    // Where Next level may put a brick's left and top edges.
    constexpr std::int32_t PlacedLeftFrom = 70, PlacedLeftTo = 1029;
    constexpr std::int32_t PlacedTopFrom = 70, PlacedTopTo = 199;

    constexpr game::Bounds StandingSize {0, 0, game::BrickWidth, game::BrickHeight};

    bool Whole(double v)
    {
        return std::isfinite(v) && std::trunc(v) == v;
    }

    bool Standing(const game::Bounds &b)
    {
        return b.Width == StandingSize.Width && b.Height == StandingSize.Height;
    }

    bool Down(const game::Bounds &b)
    {
        return b.Width == 0 && b.Height == 0;
    }

    bool SamePlace(const game::Bounds &a, const game::Bounds &b)
    {
        return a.Left == b.Left && a.Top == b.Top;
    }

    std::uint32_t Advanced(std::uint32_t seed, int draws)
    {
        game::RandomSource random {seed};
        for (int i = 0; i < draws; ++i)
            random.NextRandom(1);
        return random.RandomSeed;
    }

    const sim::ButtonInfo &Info(sim::Button button)
    {
        return sim::Buttons[static_cast<std::size_t>(button)];
    }

    // How often a command repeats its one step, and that step: a counted tick or win check is
    // judged one at a time.
    std::uint32_t Repeats(const sim::Command &command)
    {
        if (const auto *tick = std::get_if<sim::Tick>(&command))
            return tick->count;
        if (const auto *win = std::get_if<sim::Win>(&command))
            return win->count;
        return 1;
    }

    sim::Command Once(const sim::Command &command)
    {
        if (std::holds_alternative<sim::Tick>(command))
            return sim::Tick {};
        if (std::holds_alternative<sim::Win>(command))
            return sim::Win {};
        return command;
    }

} // namespace

const std::string &Referee::CounterText::Of(double value)
{
    // Written here without the rules' own helper, and only when the value changes.
    if (value != value_ || text_.empty()) {
        value_ = value;
        text_ = std::to_string(static_cast<long long>(value));
    }
    return text_;
}

void Referee::Snapshot::Take(const game::Game &game)
{
    BallX = game.BallX;
    BallY = game.BallY;
    BallDX = game.BallDX;
    BallDY = game.BallDY;
    SavedDX = game.SavedDX;
    SavedDY = game.SavedDY;
    Score = game.Score;
    Lives = game.Lives;
    RandomSeed = game.Random.RandomSeed;
    ClientWidth = game.ClientWidth;
    ClientHeight = game.ClientHeight;
    for (std::size_t i = 0; i < flags.size(); ++i)
        flags[i] = game.Controls.Get(static_cast<Flag>(i));
    // Assigned rather than built, so that the strings keep their buffers from one command to the
    // next and a long soak allocates nothing here.
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = game.Controls.Get(static_cast<Text>(i));
    for (std::size_t i = 0; i < shapes.size(); ++i)
        shapes[i] = game.Controls.Get(static_cast<Shape>(i));
}

int Referee::Snapshot::BricksDown() const
{
    int down = 0;
    for (int i = 0; i < game::BrickCount; ++i)
        down += Down(Get(game::Brick(i))) ? 1 : 0;
    return down;
}

Referee::Referee(game::Game &game)
    : game_(game)
{
    JudgeStart();
}

void Referee::NewRun()
{
    game_ = sim::NewGame();
    history_ = {};
    ++tally_.runs;
    JudgeStart();
}

void Referee::JudgeStart()
{
    after_.Take(game_);
    before_ = after_;
    const sim::Command start = sim::State {};
    command_ = &start;
    JudgeAlways();
    command_ = nullptr;
}

void Referee::Play(const sim::Command &command)
{
    const sim::Command once = Once(command);
    for (std::uint32_t n = Repeats(command); n > 0; --n) {
        // Only the referee changes the game, so the state after the last command is the state
        // now.
        std::swap(before_, after_);
        sim::Apply(game_, once);
        Judge(once, false);
    }
}

void Referee::Force(const sim::Command &command)
{
    const sim::Command once = Once(command);
    for (std::uint32_t n = Repeats(command); n > 0; --n)
        ForceOnce(once);
}

void Referee::ForceOnce(const sim::Command &command)
{
    std::swap(before_, after_);
    std::visit(Overloaded {
                       [this](sim::Click c) { (game_.*Info(c.button).click)(); },
                       [this](sim::Win) { game_.Timer2Timer(); },
                       [this](sim::Radio r) {
                           game_.Controls.Set(Flag::RadioButton1Checked, r.first);
                       },
                       [this](const auto &other) { sim::Apply(game_, other); },
               },
            command);
    const bool beyondThePlayer = std::holds_alternative<sim::Click>(command)
            || std::holds_alternative<sim::Win>(command)
            || std::holds_alternative<sim::Radio>(command);
    history_.forcedRun = history_.forcedRun || beyondThePlayer;
    Judge(command, beyondThePlayer);
}

void Referee::Judge(const sim::Command &command, bool forced)
{
    after_.Take(game_);
    command_ = &command;
    commandForced_ = forced;
    std::visit(Overloaded {
                       [this](sim::Tick) { JudgeTick(); },
                       [this, forced](
                               sim::Win) { JudgeWin(forced || before_.Get(Flag::Timer2Enabled)); },
                       [this, forced](sim::Click c) {
                           // As the platform delivers a click: to an enabled button, and for
                           // Button8 only while its panel is shown.
                           const sim::ButtonInfo &button = Info(c.button);
                           const bool reachable = before_.Get(button.enabled)
                                   && (!button.inDifficultyPanel
                                           || before_.Get(Flag::GroupBox2Visible));
                           JudgeClick(c.button, forced || reachable);
                       },
                       [this, forced](sim::Radio r) {
                           JudgeRadio(r.first, forced || before_.Get(Flag::GroupBox2Visible));
                       },
                       [this](sim::Mouse m) { JudgeMouse(m.x); },
                       [this](sim::Client c) { JudgeClient(c); },
                       [this](sim::State) { ExpectUnchanged("state changes nothing"); },
               },
            command);

    if (!before_.Get(Flag::Button1Enabled) && after_.Get(Flag::Button1Enabled)) {
        const auto *click = std::get_if<sim::Click>(&command);
        history_.button1ByConfirm = click != nullptr && click->button == sim::Button::Button8;
    }
    JudgeAlways();
    command_ = nullptr;
}

template <typename Restore> void Referee::ExpectUnchangedBut(Restore restore, std::string_view rule)
{
    scratch_ = after_; // keeps scratch_'s string buffers
    restore(scratch_);
    Expect(scratch_ == before_, rule);
}

// A movement tick. Everything it must do is found again here from the state before it, the way
// a player would see it, rather than by running the rules' own helpers.
void Referee::JudgeTick()
{
    ++tally_.ticks;

    // RandomSeed advances exactly once per wall the ball meets: the right wall, where the ball is
    // put back at the wall, and then the left edge, which it is past when its left edge is below
    // 0. Both in one tick happen only when the client is narrower than the ball.
    const float x = before_.BallX + before_.BallDX;
    const std::int64_t rightLimit = std::int64_t {before_.ClientWidth} - BallSize;
    const bool right = static_cast<double>(x) > static_cast<double>(rightLimit);
    const bool left = (right ? static_cast<float>(rightLimit) : x) < 0;
    const int draws = (right ? 1 : 0) + (left ? 1 : 0);
    Expect(after_.RandomSeed == Advanced(before_.RandomSeed, draws),
            "RandomSeed advances exactly once per wall bounce");

    // Lives change only by a lost ball, one at a time: a ball whose top edge passes below the
    // client height minus the ball's size.
    const float y = before_.BallY + before_.BallDY;
    const bool lost = static_cast<double>(y)
            > static_cast<double>(std::int64_t {before_.ClientHeight} - BallSize);
    Expect(after_.Lives == before_.Lives - (lost ? 1 : 0),
            "Lives fall by one on a lost ball and change by no other tick");
    if (lost) {
        ++tally_.lostBalls;
        tally_.gamesOver += after_.Lives < 1 ? 1 : 0;
        // Nothing at the start point can be hit, so the ball rests there after the tick.
        ExpectBallAtStart("a lost ball waits at its start point with zero steps");
    }

    // Score rises by exactly one for each brick knocked out in this tick; a brick only goes
    // down (65 x 17 to 0 x 0) and never moves.
    int hits = 0;
    for (int i = 0; i < game::BrickCount; ++i) {
        const game::Bounds &was = before_.Get(game::Brick(i));
        const game::Bounds &is = after_.Get(game::Brick(i));
        Expect(SamePlace(was, is), "a tick moves no brick");
        Expect(was == is || (Standing(was) && Down(is)), "a tick only knocks bricks down");
        hits += was == is ? 0 : 1;
    }
    tally_.bricks += static_cast<std::uint64_t>(hits);
    Expect(after_.Score == before_.Score + hits,
            "Score rises by one per brick hit, by nothing else");
    Expect(after_.Get(Flag::Timer2Enabled) == (hits > 0 || before_.Get(Flag::Timer2Enabled)),
            "a brick hit switches the win check on, and a tick never switches it off");

    // The speed limits hold after the step and the edges; the right wall's draw can speed a
    // step of -13 up to 15, and the left edge's can again only when both walls are met (a client
    // narrower than the ball), which gives -15. Hits only turn BallDY round.
    const float dxFloor = rightLimit >= 0 ? -13.0F : -15.0F;
    Expect(after_.BallDX >= dxFloor && after_.BallDX <= 15,
            "BallDX within its limits after a tick");
    Expect(after_.BallDY >= -15 && after_.BallDY <= 15, "BallDY in -15..15 after a tick");

    // The ball is drawn at its position, rounded (its values are whole), at its size.
    const game::Bounds &ball = after_.Get(Shape::Shape2);
    Expect(static_cast<double>(after_.BallX) == ball.Left
                    && static_cast<double>(after_.BallY) == ball.Top,
            "Shape2 stands at the ball's position after a tick");

    Expect(after_.Get(Shape::Shape1) == before_.Get(Shape::Shape1), "a tick leaves the paddle");
    Expect(after_.ClientWidth == before_.ClientWidth && after_.ClientHeight == before_.ClientHeight,
            "a tick leaves the client size");
}

// The win check: a level is won exactly when Score is a positive multiple of 18.
void Referee::JudgeWin(bool ran)
{
    const bool passes = ran && before_.Score > 0 && std::fmod(before_.Score, LevelSize) == 0;
    if (!passes) {
        ExpectUnchanged("a win check that does not pass, or does not run, changes nothing");
        return;
    }
    const bool shown = before_.Get(Flag::TextVisible)
            && before_.Get(Text::TextCaption) == game::WonText
            && before_.Get(Text::Button1Caption) == game::NextLevelCaption;
    tally_.levelsWon += shown ? 0 : 1;
    ExpectBallAtStart("a won level stops the ball at its start point");
    Expect(after_.Get(Shape::Shape2) == game::Bounds {600, 530, BallSize, BallSize},
            "a won level shows the ball at its start point");
    Expect(after_.Get(Text::Button1Caption) == game::NextLevelCaption
                    && after_.Get(Flag::Button1Enabled),
            "a won level offers Next level");
    Expect(after_.Score == before_.Score && after_.Lives == before_.Lives
                    && after_.RandomSeed == before_.RandomSeed,
            "a won level keeps Score, Lives and RandomSeed");
}

void Referee::JudgeClick(sim::Button button, bool ran)
{
    if (!ran) {
        ExpectUnchanged("a click on a button that cannot be pressed changes nothing");
        return;
    }
    const int downBefore = before_.BricksDown();
    const bool isButton1 = button == sim::Button::Button1;
    const bool start = isButton1 && before_.Get(Text::Button1Caption) == game::StartCaption;

    if (start) {
        ++tally_.starts;
        Expect(after_.Score == 0 && after_.Lives == 3, "Start sets Score to 0 and Lives to 3");
        for (int i = 0; i < game::BrickCount; ++i) {
            const game::Bounds &is = after_.Get(game::Brick(i));
            Expect(Standing(is) && SamePlace(is, before_.Get(game::Brick(i))),
                    "Start stands every brick up where it stood");
        }
        Expect(after_.RandomSeed == before_.RandomSeed, "Start draws nothing");
        history_.banked = 0;
        history_.levels = 0;
        history_.skipped = false;
        return;
    }

    if (isButton1) {
        ++tally_.nextLevels;
        Expect(after_.RandomSeed == Advanced(before_.RandomSeed, DrawsPerNextLevel),
                "Next level advances RandomSeed 36 times");
        for (int i = 0; i < game::BrickCount; ++i) {
            const game::Bounds &is = after_.Get(game::Brick(i));
            Expect(Standing(is), "Next level stands every brick up");
        }
        Expect(after_.Score == before_.Score && after_.Lives == before_.Lives,
                "Next level keeps Score and Lives");
        Expect(!after_.Get(Flag::Timer2Enabled), "Next level switches the win check off");
        // The player normally reaches Next level only through a won level, with all 18 bricks
        // down. There is one way round: Start while paused, then Continue, sends the ball off
        // with the difficulty panel still shown; a level won meanwhile turns Button1 into Next
        // level, and after Next level Confirm difficulty enables Button1 again, so Next level can
        // be given once more at once, with bricks standing. Once a level has been skipped so,
        // Score is no longer 18 x levels + bricks down and a win check can pass with bricks
        // standing too.
        if (downBefore < game::BrickCount) {
            ++tally_.skippedLevels;
            if (!history_.forcedRun && !history_.skipped && !history_.button1ByConfirm)
                Broken("the player gives Next level only with all 18 bricks down, unless Confirm "
                       "difficulty enabled Button1");
            history_.skipped = true;
        }
        history_.banked += downBefore;
        history_.levels += 1;
        history_.scattered = true;
        return;
    }

    Expect(after_.Score == before_.Score && after_.Lives == before_.Lives
                    && after_.RandomSeed == before_.RandomSeed,
            "Pause, Continue, Relaunch and Confirm difficulty keep Score, Lives and RandomSeed");
    for (int i = 0; i < game::BrickCount; ++i)
        Expect(after_.Get(game::Brick(i)) == before_.Get(game::Brick(i)),
                "only Start, Next level and ticks change the bricks");
}

void Referee::JudgeRadio(bool first, bool ran)
{
    if (!ran) {
        ExpectUnchanged("the radio buttons cannot be used while their panel is hidden");
        return;
    }
    Expect(after_.Get(Flag::RadioButton1Checked) == first, "a radio click checks its button");
    ExpectUnchangedBut(
            [this](Snapshot &s) {
                s.flags[static_cast<std::size_t>(Flag::RadioButton1Checked)] =
                        before_.Get(Flag::RadioButton1Checked);
            },
            "a radio click changes only the radio buttons");
}

// The paddle follows the pointer: its left edge goes to the pointer's column, held on the right
// so that it ends at the client's right edge, not at all on the left.
void Referee::JudgeMouse(std::int32_t x)
{
    const std::int32_t limit = before_.ClientWidth - PaddleWidth;
    const std::int32_t expected = x > limit ? limit : x;
    Expect(after_.Get(Shape::Shape1).Left == expected,
            "the paddle goes to the pointer's column, never above ClientWidth - 113");
    ExpectUnchangedBut(
            [this](Snapshot &s) {
                s.Get(Shape::Shape1).Left = before_.Get(Shape::Shape1).Left;
                s.Get(Shape::Shape22).Left = before_.Get(Shape::Shape22).Left;
            },
            "a pointer movement moves only the paddle");
}

void Referee::JudgeClient(const sim::Client &client)
{
    Expect(after_.ClientWidth == client.width && after_.ClientHeight == client.height,
            "the client takes its new size");
    ExpectUnchangedBut(
            [this](Snapshot &s) {
                s.ClientWidth = before_.ClientWidth;
                s.ClientHeight = before_.ClientHeight;
            },
            "a new client size changes nothing else");
}

// What holds after every command, the forced ones included unless said otherwise.
void Referee::JudgeAlways()
{
    const Snapshot &s = after_;
    for (const double v : {static_cast<double>(s.BallX), static_cast<double>(s.BallY),
                 static_cast<double>(s.BallDX), static_cast<double>(s.BallDY), s.SavedDX, s.SavedDY,
                 s.Score, s.Lives})
        Expect(Whole(v), "every game value is a whole number");
    // Every step comes from a launch, a saved step or a tick, and each keeps it within 15.
    Expect(std::fabs(s.BallDX) <= 15 && std::fabs(s.BallDY) <= 15, "steps stay within -15..15");

    const game::Bounds &line = s.Get(Shape::Shape1);
    const game::Bounds &body = s.Get(Shape::Shape22);
    Expect(line == game::Bounds {line.Left, PaddleTop, PaddleWidth, 1}
                    && body == game::Bounds {line.Left, PaddleTop, PaddleWidth, 25},
            "Shape1 and Shape22 share their Left and keep their Top and size");
    const game::Bounds &ball = s.Get(Shape::Shape2);
    Expect(ball.Width == BallSize && ball.Height == BallSize, "Shape2 stays 33 x 33");

    for (int i = 0; i < game::BrickCount; ++i) {
        const game::Bounds &b = s.Get(game::Brick(i));
        Expect(Standing(b) || Down(b), "every brick is 65 x 17 or 0 x 0");
        // At its design place until the first Next level, within Next level's ranges after it.
        const game::BrickDesign &design = game::BrickTable[static_cast<std::size_t>(i)];
        const bool placed = history_.scattered ? b.Left >= PlacedLeftFrom && b.Left <= PlacedLeftTo
                        && b.Top >= PlacedTopFrom && b.Top <= PlacedTopTo
                                               : b.Left == design.Left && b.Top == design.Top;
        Expect(placed, "every brick stands at its design place or where Next level put it");
    }

    Expect(s.Get(Text::Edit1Text) == scoreText_.Of(s.Score), "Edit1 shows Score");
    Expect(s.Get(Text::Label1Caption) == livesText_.Of(s.Lives), "Label1 shows Lives");

    // Score counts the bricks knocked out since the last Start: those of the earlier layouts and
    // those down now. This holds for any command, forced ones included.
    const int down = s.BricksDown();
    Expect(s.Score == history_.banked + down,
            "Score is the bricks knocked out since the last Start");
    // For what the player can do, every earlier layout was left with all 18 down, unless a level
    // was skipped (JudgeClick).
    if (!history_.forcedRun && !history_.skipped)
        Expect(s.Score == LevelSize * history_.levels + down,
                "Score is 18 x levels won + the bricks down in this level");
}

void Referee::ExpectUnchanged(std::string_view rule) const
{
    Expect(after_ == before_, rule);
}

void Referee::ExpectBallAtStart(std::string_view rule) const
{
    Expect(after_.BallX == game::StartX && after_.BallY == game::StartY && after_.BallDX == 0
                    && after_.BallDY == 0,
            rule);
}

void Referee::Expect(bool holds, std::string_view rule) const
{
    if (!holds)
        Broken(rule);
}

void Referee::Broken(std::string_view rule) const
{
    const std::string command = command_ != nullptr ? sim::ScriptLine(*command_) : std::string("?");
    std::fprintf(stderr, "broken invariant: %.*s\n  after: %s%s\n  state: %s\n",
            static_cast<int>(rule.size()), rule.data(), command.c_str(),
            commandForced_ ? " (forced)" : "", sim::StateLine(game_).c_str());
    std::abort();
}

} // namespace check
