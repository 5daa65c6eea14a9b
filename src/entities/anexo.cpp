#include "entities/anexo.h"

#include "frame/pasta_sessao.h"
#include "platform/core/exceptions.h"
#include "platform/ui/dialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

namespace tavro::entities {

namespace {

TAbridorArquivo& abridor()
{
    static TAbridorArquivo atual;
    return atual;
}

bool abreNoDesktop(const QString& caminho)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
}

const QStringList kTiposAbertos = {QStringLiteral("txt"), QStringLiteral("pdf"), QStringLiteral("doc"), QStringLiteral("xls"),
                                   QStringLiteral("xml")};

}  // namespace

void DefineAbridorArquivo(TAbridorArquivo novo)
{
    abridor() = std::move(novo);
}

QString NomeArquivoAnexo(const QString& nomeArmazenado)
{
    QString nome = nomeArmazenado;
    // The name part after any folder of either system.
    const int barra = qMax(nome.lastIndexOf(QLatin1Char('/')), nome.lastIndexOf(QLatin1Char('\\')));
    if (barra >= 0)
        nome = nome.mid(barra + 1);
    // A drive letter ("C:arquivo.txt").
    if (nome.size() >= 2 && nome.at(1) == QLatin1Char(':') && nome.at(0).isLetter())
        nome = nome.mid(2);
    QString limpo;
    for (QChar c : nome)
        if (c.category() != QChar::Other_Control && c != QLatin1Char(':'))
            limpo += c;
    limpo.replace(QStringLiteral(".."), QStringLiteral("."));
    while (limpo.startsWith(QLatin1Char('.')) || limpo.startsWith(QLatin1Char(' ')))
        limpo.remove(0, 1);
    return limpo.trimmed();
}

QString AbreAnexo(const QString& nomeArmazenado, const QByteArray& conteudo)
{
    return AbreAnexo(nomeArmazenado, conteudo, kTiposAbertos);
}

QString AbreAnexo(const QString& nomeArmazenado, const QByteArray& conteudo, const QStringList& tipos)
{
    const QString nome = NomeArquivoAnexo(nomeArmazenado);
    if (nome.isEmpty())
        throw Exception(QStringLiteral("O nome do anexo \"%1\" não é válido.").arg(nomeArmazenado));
    const QString tipo = QFileInfo(nome).suffix().toLower();
    if (!tipos.contains(tipo))
        throw Exception(QStringLiteral("O anexo do tipo \"%1\" não pode ser aberto.").arg(tipo.isEmpty() ? nome : tipo));
    // A folder of this opening (owner only) in the session's folder, kept for the viewer until the
    // session ends: equal names of different rows never meet.
    QTemporaryDir pasta(QDir(frame::PastaSessao()).filePath(QStringLiteral("tavro-anexo-XXXXXX")));
    if (!pasta.isValid())
        throw Exception(QStringLiteral("Não foi possível criar a pasta do anexo: %1").arg(pasta.errorString()));
    pasta.setAutoRemove(false);
    const QString caminho = QDir(pasta.path()).filePath(nome);
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner) ||
        arquivo.write(conteudo) != conteudo.size() || !arquivo.flush()) {
        const QString erro = arquivo.errorString();
        arquivo.close();
        throw Exception(QStringLiteral("Não foi possível gravar o anexo %1: %2").arg(nome, erro));
    }
    arquivo.close();
    const TAbridorArquivo& abre = abridor();
    if (!(abre ? abre(caminho) : abreNoDesktop(caminho)))
        throw Exception(QStringLiteral("Não foi possível abrir o anexo %1.").arg(nome));
    return caminho;
}

bool EscolheAnexo(QString& nome, QByteArray& conteudo)
{
    const std::optional<QString> escolhido =
        ui::Dialogs().openFile({QStringLiteral("Anexar Arquivo"), QStringLiteral("|*.txt||*.pdf||*.doc||*.xls"), QString()});
    if (!escolhido || escolhido->isEmpty())
        return false;
    QFile arquivo(*escolhido);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(*escolhido, arquivo.errorString()));
    conteudo = arquivo.readAll();
    nome = NomeArquivoAnexo(*escolhido);
    return true;
}

}  // namespace tavro::entities
