#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::printf("Tessivo Control %s\n", TESSIVO_VERSION);
    return 0;
}
