// Screen, format and validation routines of the general unit.

#include "frame/u_tavro.h"

#include "frame/rotinas.h"
#include "frame/u_tavro_interno.h"
#include "platform/core/exceptions.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/format/convert.h"
#include "platform/ui/classname.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QTextEdit>
#include <QWidget>

QString NomeMes(quint8 mes)
{
    return MesExtenso(mes);
}

namespace {

// Input controls whose inner widgets are theirs alone.
bool isInputControl(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QAbstractButton*>(w);
}

bool hasChildWidgets(const QWidget* w)
{
    for (const QObject* c : w->children())
        if (c->isWidgetType())
            return true;
    return false;
}

}  // namespace

void HabilitaControles(QWidget* container, bool habilita)
{
    if (!container)
        return;
    // The toolkit's controls that are enabled or disabled by their class.
    static const QSet<QString> porClasse = {
        QStringLiteral("TRadioGroup"),         QStringLiteral("TDBRadioGroup"),     QStringLiteral("TcxRadioGroup"),
        QStringLiteral("TcxDBRadioGroup"),     QStringLiteral("TcxDateEdit"),       QStringLiteral("TcxDBDateEdit"),
        QStringLiteral("TcxDBLookupComboBox"), QStringLiteral("TcxDBCurrencyEdit"), QStringLiteral("TcxGrid"),
        QStringLiteral("TcxDBCheckBox"),       QStringLiteral("TDBCheckBox"),
    };
    for (QObject* child : container->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w)
            continue;
        if (!isInputControl(w) && hasChildWidgets(w))
            HabilitaControles(w, habilita);
        const QString classe = tavro::ui::ClassName(w);
        auto* edit = qobject_cast<QLineEdit*>(w);
        if (edit &&
            (classe == QLatin1String("TEdit") || classe == QLatin1String("TDBEdit") || classe == QLatin1String("QLineEdit"))) {
            edit->setReadOnly(!habilita);
        } else if (edit || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTextEdit*>(w) ||
                   qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractButton*>(w) || porClasse.contains(classe)) {
            w->setEnabled(habilita);
        }
    }
}

bool RegistroAlterado(const TDataSet* query)
{
    if (!query || !query->Active())
        return false;
    const TDataSetState estado = query->State();
    if (estado != dsInsert && query->IsEmpty())
        return false;
    for (int i = 0; i < query->FieldCount(); ++i) {
        const TField* f = query->Fields(i);
        if (const auto* blob = dynamic_cast<const TBlobField*>(f)) {
            if (blob->Modified())
                return true;
        } else if (estado == dsEdit) {
            if (VarToStr(f->NewValue()) != VarToStr(f->OldValue()))
                return true;
        } else if (estado == dsInsert) {
            if (!f->IsNull())
                return true;
        }
    }
    return false;
}

QString SubstituiTexto(const QString& texto, const QString& antigo, const QString& novo)
{
    if (antigo.isEmpty())
        return texto;
    QString out = texto;
    out.replace(antigo, novo);
    return out;
}

QString JuntaLinhas(const QString& texto)
{
    QString out;
    qsizetype inicio = 0;
    const qsizetype n = texto.size();
    while (inicio < n) {
        qsizetype fim = inicio;
        while (fim < n && texto[fim] != QLatin1Char('\r') && texto[fim] != QLatin1Char('\n'))
            ++fim;
        out += tavro::frame::TrimControls(texto.mid(inicio, fim - inicio)) + QLatin1Char(' ');
        if (fim < n && texto[fim] == QLatin1Char('\r') && fim + 1 < n && texto[fim + 1] == QLatin1Char('\n'))
            ++fim;
        inicio = fim + 1;
    }
    return tavro::frame::TrimControls(out);
}

namespace {

// The digits as a number (leading zeros dropped) written with at least `largura` digits.
QString digitosComZeros(const QString& texto, int largura)
{
    QString digitos = SomenteNumeros(texto);
    if (digitos.isEmpty())
        throw EConvertError(QStringLiteral("'' não é um número válido"));
    while (digitos.size() > 1 && digitos[0] == QLatin1Char('0'))
        digitos.remove(0, 1);
    return digitos.rightJustified(largura, QLatin1Char('0'));
}

}  // namespace

QString FormataCNPJ(QString& texto)
{
    const QString d = digitosComZeros(texto, 14);
    texto = d.mid(0, 2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/') + d.mid(8, 4) +
            QLatin1Char('-') + d.mid(12, 2);
    return texto;
}

QString FormataCPF(QString& texto)
{
    const QString d = digitosComZeros(texto, 11);
    texto = d.mid(0, 3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3) + QLatin1Char('-') + d.mid(9, 2);
    return texto;
}

QString GetTempDir()
{
    QString dir = QDir::toNativeSeparators(QDir::tempPath());
    if (!dir.endsWith(QDir::separator()))
        dir += QDir::separator();
    return dir;
}

void CarregaImagemBlob(TDataSet* dataset, const QString& campo, const QString& arquivo)
{
    if (!dataset || !dataset->Editing())
        return;
    QByteArray jpeg;
    const QString erro = QStringLiteral("Não foi possível carregar a imagem ") + arquivo;
    if (QFileInfo(arquivo).suffix().toUpper() == QLatin1String("BMP")) {
        QImage imagem;
        if (!imagem.load(arquivo, "BMP"))
            throw Exception(erro);
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        if (!imagem.save(&buffer, "JPEG", 90))
            throw Exception(erro);
    } else {
        QFile file(arquivo);
        if (!file.open(QIODevice::ReadOnly))
            throw Exception(erro);
        jpeg = file.readAll();
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "JPEG");
        if (reader.read().isNull())
            throw Exception(erro);
    }
    auto* blob = dynamic_cast<TBlobField*>(dataset->FieldByName(campo));
    if (!blob)
        throw Exception(QStringLiteral("O campo ") + campo + QStringLiteral(" não é um campo de imagem"));
    blob->SetBlobType(ftTypedBinary);
    blob->SetAsBytes(jpeg);
}

bool CaracteresEmailValidos(const QString& texto)
{
    for (const QChar c : texto) {
        const bool valido = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                            (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                            (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('_') || c == QLatin1Char('-') ||
                            c == QLatin1Char('.');
        if (!valido)
            return false;
    }
    return true;
}

bool ValidaEmail(const QString& texto)
{
    if (tavro::frame::TrimControls(texto).isEmpty())
        return true;
    const qsizetype arroba = texto.indexOf(QLatin1Char('@'));
    if (arroba < 0)
        return false;
    const QString usuario = texto.left(arroba);
    const QString dominio = texto.mid(arroba + 1);
    if (usuario.isEmpty() || dominio.size() < 5)
        return false;
    const qsizetype ponto = dominio.indexOf(QLatin1Char('.'));
    if (ponto < 0 || dominio.size() - ponto - 1 < 2)
        return false;
    return CaracteresEmailValidos(usuario) && CaracteresEmailValidos(dominio);
}

QVariant IIf(const QVariant& condicao, const QVariant& seVerdadeiro, const QVariant& seFalso)
{
    return condicao.toBool() ? seVerdadeiro : seFalso;
}
