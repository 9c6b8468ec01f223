// The program entry: the application object, the main window, the event loop.
#include "Application.h"
#include "Unit1.h"

int main(int argc, char *argv[])
{
    if (!ui::PrepareStart(argc, argv))
        return 1;
    const auto application = ui::StartApplication(argc, argv, TForm1::DesignWindow());
    return ui::Run([] { return std::make_unique<TForm1>(); });
}
