// plinkerpad-target: a window for the end-to-end tests to type into.
//   plinkerpad-target --title TITLE --log FILE [--rich] [--light | --sync] [--geometry WIDTHxHEIGHT+X+Y]

#include "targetwindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QRegularExpression>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption title(QStringLiteral("title"), QStringLiteral("Window title."),
                                   QStringLiteral("title"));
    const QCommandLineOption log(QStringLiteral("log"), QStringLiteral("Log file."), QStringLiteral("file"));
    const QCommandLineOption rich(QStringLiteral("rich"), QStringLiteral("A rich-text area."));
    const QCommandLineOption light(QStringLiteral("light"),
                                   QStringLiteral("Log no key events, and the text only when idle."));
    const QCommandLineOption geometry(QStringLiteral("geometry"), QStringLiteral("Size and place."),
                                      QStringLiteral("WxH+X+Y"), QStringLiteral("640x400+100+100"));
    const QCommandLineOption sync(QStringLiteral("sync"),
                                  QStringLiteral("Write the log through to the disk after every line."));
    parser.addOptions({title, log, rich, light, sync, geometry});
    parser.process(app);
    if (!parser.isSet(log)) parser.showHelp(2);

    TargetWindow window(parser.value(title), parser.value(log), parser.isSet(rich), parser.isSet(light),
                        parser.isSet(sync));
    const auto match = QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)\\+(-?\\d+)\\+(-?\\d+)$"))
                           .match(parser.value(geometry));
    if (match.hasMatch()) {
        window.resize(match.captured(1).toInt(), match.captured(2).toInt());
        window.move(match.captured(3).toInt(), match.captured(4).toInt());
    }
    window.show();
    window.logReady();
    return app.exec();
}
