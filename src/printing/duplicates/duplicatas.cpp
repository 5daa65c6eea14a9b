/*
 * Turns the rows of the screen's duplicate query into fixed-length pages of printer text, gathers
 * them in one temporary file and sends that file in a single piece. The screen object carries the
 * shared state: the statement, the open rows, the amount in words and the pointer to the run's
 * file. For each row the words must be set before its lines are laid out, because the word pieces
 * read them from the screen. Reporting notes and marking titles come after the printer call, so an
 * exception before that leaves the titles untouched. The report-based layouts use the smaller
 * helpers on their own.
 */
#include "printing/duplicates/duplicatas.h"

#include "frame/u_tavro.h"
#include "host/screens/nota_faturada.h"
#include "platform/core/exceptions.h"
#include "platform/db/database.h"
#include "platform/format/format_datetime.h"
#include "platform/report/report_output.h"
#include "printing/common/campos.h"
#include "printing/common/registro.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryFile>

namespace tavro::printing::duplicatas {

namespace {

constexpr int kLinhas = 36;
constexpr int kPedacoExtenso = 90;

// Appended to a base statement as it stands, so that statement must end inside its WHERE part and
// name the outgoing note nf.
const QString kFiltro = QStringLiteral("and nf.sequencial_nota_saida in ( SELECT NUMERO FROM TAVRO.CLAUSULA_IN WHERE CHAVE = 0)");
const QString kOrdem = QStringLiteral("order by nf.nota_saida");

void abreComBase(TF_Nota_Faturada& tela)
{
    TQuery* q = tela.Q_Impressao_Duplicata;
    q->Close();
    q->SQL().Clear();
    q->SQL().SetText(tela.SQLBaseDuplicata);
    q->SQL().Add(kFiltro);
    q->SQL().Add(kOrdem);
    q->Open();
}

// Pieces have no fixed width except Ajustado. A null date gives an empty text, so whatever follows
// on the line moves ten columns to the left.
QString textoPeca(const TF_Nota_Faturada& tela, const TDataSet& ds, const Peca& p)
{
    switch (p.conteudo) {
    case Conteudo::Texto: return Texto(ds, p.campo);
    case Conteudo::Aparado: return Texto(ds, p.campo).trimmed();
    case Conteudo::Ajustado: return AjustaLargura(Texto(ds, p.campo).trimmed(), p.largura);
    case Conteudo::Data: {
        const TField* f = ds.FieldByName(QString::fromLatin1(p.campo));
        return f->IsNull() ? QString() : FormatDateTime(QStringLiteral("dd/mm/yyyy"), f->AsDateTime());
    }
    case Conteudo::Nota: return Mascara("000000", Valor(ds, p.campo));
    case Conteudo::Valor: return Mascara(kValor, Valor(ds, p.campo));
    case Conteudo::Literal: return QString::fromLatin1(p.campo);
    case Conteudo::Extenso1: return Maiusculas(tela.ExtensoLinha1);
    case Conteudo::Extenso2: return Maiusculas(tela.ExtensoLinha2);
    case Conteudo::Extenso3: return Maiusculas(tela.ExtensoLinha3);
    }
    return QString();
}

// The 36 lines of the current row.
QStringList linhasDuplicata(const TF_Nota_Faturada& tela, const TDataSet& ds, const std::vector<LinhaTexto>& forma)
{
    // Starts with all 36 lines empty, so the page keeps its length on the continuous form however
    // few lines the layout lists.
    QStringList linhas(kLinhas);
    linhas[0] = QStringLiteral("\x1B\x0F");
    for (const LinhaTexto& l : forma) {
        QString& texto = linhas[l.linha - 1];
        for (const Peca& p : l.pecas)
            texto += QString(p.brancos, QLatin1Char(' ')) + textoPeca(tela, ds, p);
    }
    return linhas;
}

void escreve(QFile& arquivo, const QString& linha)
{
    // The line end is added here, so callers pass lines without one. A short write counts as a
    // failure too.
    const QByteArray bytes = report::ToWindows1252(linha) + "\r\n";
    if (arquivo.write(bytes) != bytes.size())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo das duplicatas \"%1\": %2")
                            .arg(arquivo.fileName(), arquivo.errorString()));
}

// The notes of the selection (CHAVE 0), in the order of their keys.
QList<double> NotasSelecionadas()
{
    auto q = NovaQuery({QStringLiteral("SELECT NUMERO FROM TAVRO.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY NUMERO")});
    q->Open();
    QList<double> notas;
    for (q->First(); !q->Eof(); q->Next())
        notas << Valor(*q, "NUMERO");
    return notas;
}

}  // namespace

void NomeiaSemDuplicata(const QList<double>& notas)
{
    // Keys are compared as doubles, which is exact for whole numbers up to 2^53.
    for (double nota : NotasSelecionadas())
        if (!notas.contains(nota))
            SemPagina(nota);
}

void MarcaImpressas(const QList<double>& titulos)
{
    if (titulos.isEmpty())
        return;
    NumeraEmTransacao([&] {
        auto update =
            NovaQuery({QStringLiteral("UPDATE tavro_fin.titulo_receber tr"), QStringLiteral("SET situacao_duplicata = 'I'"),
                       QStringLiteral("WHERE tr.sequencial_titulo_receber = :p_sequencial_titulo_receber"),
                       QStringLiteral("AND tr.situacao_duplicata = 'G'")});
        // One statement is run again for each title. A title listed twice is harmless: the second
        // run no longer finds it in 'G'.
        for (double t : titulos) {
            update->ParamByName(QStringLiteral("p_sequencial_titulo_receber")).SetAsFloat(t);
            update->ExecSQL();
        }
    });
}

void AbreDuplicatas(TF_Nota_Faturada& tela)
{
    abreComBase(tela);
    // The marchant check queries the database only when the first read came back empty. The second
    // abreComBase adds the same filter and order to the replacement.
    if (tela.Q_Impressao_Duplicata->IsEmpty() && TemMarchant(tela)) {
        tela.SQLBaseDuplicata = tela.Q_Impressao_Duplicata_Marchant->SQL().Text();
        abreComBase(tela);
    }
}

bool TemMarchant(TF_Nota_Faturada& tela)
{
    TQuery* marchant = tela.Q_VerificaMarchant;
    marchant->Close();
    // The load is that of the row Q_Nota_Fiscal stands on at the moment, whatever notes are
    // selected.
    marchant->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
        .SetAsFloat(tela.Q_Nota_Fiscal->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat());
    marchant->Open();
    return marchant->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() > 0;
}

void ExtensoAsteriscos(TF_Nota_Faturada& tela, double valor)
{
    constexpr int kPedaco = 43;
    tela.Extenso1->SetValue(valor);
    tela.ValorExtenso = (tela.Extenso1->Text() + QLatin1Char(' ') + QString(135, QLatin1Char('*'))).trimmed();
    tela.ExtensoLinha1 = tela.ValorExtenso.mid(0, kPedaco);
    tela.ExtensoLinha2 = tela.ValorExtenso.mid(kPedaco, kPedaco);
    tela.ExtensoLinha3 = tela.ValorExtenso.mid(2 * kPedaco, kPedaco);
}

void Extenso(TF_Nota_Faturada& tela, double valor)
{
    tela.Extenso1->SetValue(valor);
    tela.ValorExtenso = tela.Extenso1->Text();
    DivideExtenso(tela);
}

void DivideExtenso(TF_Nota_Faturada& tela)
{
    // The cut ignores word boundaries. Words of 100 characters give 90, 10 and an empty third
    // line; the empty result also clears what the previous row left there.
    tela.ExtensoLinha1 = tela.ValorExtenso.mid(0, kPedacoExtenso);
    tela.ExtensoLinha2 = tela.ValorExtenso.mid(kPedacoExtenso, kPedacoExtenso);
    tela.ExtensoLinha3 = tela.ValorExtenso.mid(2 * kPedacoExtenso, kPedacoExtenso);
}

QString DocumentoCliente(const TDataSet& t)
{
    QString cgc = Texto(t, "CGC");
    if (!cgc.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        return cgc;
    return Texto(t, "Tipo_Pessoa") == QLatin1String("J") ? FormataCNPJ(cgc) : FormataCPF(cgc);
}

QString Maiusculas(const QString& texto)
{
    QString r = texto;
    // Only the unaccented letters change, so "três" becomes "TRêS".
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return r;
}

QString AjustaLargura(const QString& texto, int largura)
{
    // With width 5, "ABC" gains two blanks and "ABCDEFG" becomes "ABCDE".
    return texto.leftJustified(largura, QLatin1Char(' '), true);
}

void ImprimeDuplicatasTexto(TF_Nota_Faturada** tela, const FormaTexto& forma)
{
    // Refused before anything is read or sent, because the marking at the end needs a transaction
    // of its own.
    if (BaseDados().InTransaction())
        throw Exception(QStringLiteral("Há uma transação aberta nesta sessão; conclua-a antes de imprimir."));
    // A new private file (owner-only) for this run, removed when the run ends.
    QTemporaryFile arquivo(QDir::temp().filePath(QStringLiteral("tavro-duplicatas-XXXXXX.txt")));
    if (!arquivo.open())
        throw Exception(QStringLiteral("Não foi possível criar o arquivo das duplicatas: %1").arg(arquivo.errorString()));
    // Declared after the file, so it is destroyed first: the screen's pointer is cleared before
    // the file object goes, also when an exception ends the run.
    struct Solta {
        TF_Nota_Faturada** tela;
        ~Solta() { (*tela)->ArquivoDuplicata = nullptr; }
    } solta{tela};
    (*tela)->ArquivoDuplicata = &arquivo;

    (forma.abre ? forma.abre : AbreDuplicatas)(**tela);
    TQuery* rows = (*tela)->Q_Impressao_Duplicata;
    QList<double> titulos;
    QList<double> notas;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        Extenso(**tela, Valor(*rows, "valor"));
        for (const QString& linha : linhasDuplicata(**tela, *rows, *forma.linhas))
            escreve(*(*tela)->ArquivoDuplicata, linha);
        if (forma.marca)
            titulos << Valor(*rows, "sequencial_titulo_receber");
        notas << Valor(*rows, "sequencial_nota_saida");
    }
    // A selected note without a duplicate is named; a run of none sends no blank form.
    NomeiaSemDuplicata(notas);
    // Comes after the naming, so the notes left out are reported even when there is nothing to
    // print.
    if (notas.isEmpty())
        return;
    escreve(*(*tela)->ArquivoDuplicata, QStringLiteral("\x1B\x12"));
    // Writes may still sit in the buffer, so a full disk can first show here, before the printer
    // gets anything.
    if (!arquivo.flush())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo das duplicatas: %1").arg(arquivo.errorString()));
    // Writing left the position at the end, and readAll reads from the current position.
    arquivo.seek(0);
    report::DefaultReportOutput().printRaw(arquivo.readAll(), QStringLiteral("PRN"));
    // The notes of the duplicates sent, before their titles are marked.
    QList<double> ditas;
    // A note has one entry per row: 10, 10, 11 is told as 10 and then 11.
    for (double nota : notas)
        if (!ditas.contains(nota)) {
            ditas << nota;
            Saiu(nota);
        }
    // The list is empty when the layout does not mark, and the call then returns at once.
    MarcaImpressas(titulos);
}

}  // namespace tavro::printing::duplicatas
