// Runs every file of the folders (or the files) named on the command line through a harness once, without
// libFuzzer: the normal build compiles each harness with this main so that its seeds keep passing.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho);

int main(int argc, char** argv)
{
    int arquivos = 0;
    for (int i = 1; i < argc; ++i) {
        const QString nome = QFile::decodeName(argv[i]);
        QStringList caminhos;
        if (QFileInfo(nome).isDir()) {
            const QDir pasta(nome);
            for (const QString& f : pasta.entryList(QDir::Files | QDir::Hidden, QDir::Name))
                caminhos.append(pasta.filePath(f));
        } else {
            caminhos.append(nome);
        }
        for (const QString& caminho : caminhos) {
            QFile f(caminho);
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(caminho));
                return 1;
            }
            const QByteArray dados = f.readAll();
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(dados.constData()), size_t(dados.size()));
            ++arquivos;
        }
    }
    std::printf("%d input(s) passed\n", arquivos);
    return arquivos > 0 ? 0 : 1;
}
