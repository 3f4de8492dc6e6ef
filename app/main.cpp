#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Mire-Knights - Tumblet");
    window.setFixedSize(281, 255);
    window.show();
    return app.exec();
}
