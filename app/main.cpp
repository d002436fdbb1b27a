// Program entry: the main window, created with the executable's folder
// (title.txt and mswdb.mdb live there), runs until it is closed.

#include "TApplication.h"
#include "TForm1.h"

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    TForm1 Form1(QCoreApplication::applicationDirPath().toStdString() + "/");
    Form1.show();
    return application.exec();
}
