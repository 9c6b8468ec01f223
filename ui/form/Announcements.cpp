#include "form/Announcements.h"

#include "NumberText.h"
#include "controls/Accessible.h"
#include "form/Unit1.h"

#include <string_view>

namespace ui {

namespace {

    QString Qs(std::string_view utf8)
    {
        return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    }

    // The words a listener hears, each kept here once; %1 is a number or a panel's name. Nothing
    // here is drawn.
    constexpr std::string_view BallLost = "М'яч втрачено. Залишилось м'ячів %1.";
    constexpr std::string_view GameLost = "Ви програли. Ваш рахунок %1.";
    constexpr std::string_view LevelWon = "Ви виграли. Рахунок %1.";
    constexpr std::string_view NewLevel = "Новий рівень.";
    constexpr std::string_view PanelOpened = "%1 відкрито.";
    constexpr std::string_view PanelClosed = "%1 закрито.";
    constexpr std::string_view BallGoing = "М'яч у грі.";
    constexpr std::string_view Paused = "Гру призупинено.";
    constexpr std::string_view Continued = "Гру продовжено.";

    // The panels in the order of Scene::PanelsOpen, each named as assistive technology names it,
    // with what a listener hears when it opens: its text, or, where it holds none, what to do
    // there.
    struct PanelSpeech
    {
        GroupBox *TForm1::*Panel;
        std::string_view Details; // empty: its text
    };
    constexpr PanelSpeech Panels[] = {
            {&TForm1::GroupBox1, {}},
            {&TForm1::GroupBox2,
                    "Виберіть швидкість, Просто чи Складно, і натисніть Ввести швидкість."},
            {&TForm1::GroupBox3, {}},
    };

    QString Number(double value)
    {
        return QString::fromStdString(game::NumberText(value));
    }

    QString DetailsOf(const TForm1 &form, const PanelSpeech &panel)
    {
        return panel.Details.empty() ? ParagraphText(*(form.*panel.Panel)) : Qs(panel.Details);
    }

} // namespace

Scene SceneOf(const TForm1 &form)
{
    Scene scene;
    for (std::size_t i = 0; i < std::size(Panels); ++i)
        scene.PanelsOpen[i] = !(form.*Panels[i].Panel)->isHidden();
    scene.Lives = form.Rules.Lives;
    scene.Score = form.Rules.Score;
    scene.ResultShown = form.text->Visible();
    scene.Result = form.text->Caption();
    scene.BallMoving = form.Rules.BallDX != 0 || form.Rules.BallDY != 0;
    scene.Paused = form.Button3->isEnabled();
    for (int i = 0; i < game::BrickCount; ++i)
        scene.Bricks[std::size_t(i)] = form.ShapeControl(game::Brick(i)).BoundsRect().topLeft();
    return scene;
}

News NewsOf(const TForm1 &form, const Scene &before, const Scene &after)
{
    QStringList what;
    QString details;
    if (after.ResultShown && !before.ResultShown) {
        const bool won = after.Result == Qs(game::WonText);
        what << Qs(won ? LevelWon : GameLost).arg(Number(after.Score));
    } else if (after.Lives < before.Lives) {
        what << Qs(BallLost).arg(Number(after.Lives));
    }
    // Only a new level lays the bricks out at new places; a knocked-out one keeps its place.
    if (after.Bricks != before.Bricks)
        what << Qs(NewLevel);
    for (std::size_t i = 0; i < std::size(Panels); ++i) {
        if (before.PanelsOpen[i] == after.PanelsOpen[i])
            continue;
        const QString name = (form.*Panels[i].Panel)->accessibleName();
        what << Qs(after.PanelsOpen[i] ? PanelOpened : PanelClosed).arg(name);
        if (after.PanelsOpen[i])
            details = DetailsOf(form, Panels[i]);
    }
    if (after.Paused && !before.Paused)
        what << Qs(Paused);
    else if (before.Paused && !after.Paused && after.BallMoving)
        what << Qs(Continued);
    else if (after.BallMoving && !before.BallMoving)
        what << Qs(BallGoing);
    return {what.join(u' '), details};
}

} // namespace ui
