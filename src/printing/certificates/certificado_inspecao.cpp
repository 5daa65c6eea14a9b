// The certificate screen's methods carried by the library (the consignee and destination check, the
// line-break rule of the observation slices) and the five firms' data blocks of the body-only forms. Every
// column of a block is added to ColunaBase; rows are absolute.

#include "printing/certificates/certificado.h"

#include "frame/rotinas.h"
#include "platform/db/query.h"

namespace {

using namespace tavro::printing::certificates;
using namespace tavro::printing::certificates::campos;

QString cidadeEmpresa(const Contexto& c)
{
    return Texto(*c.tela.Q_Empresa, "CIDADE");
}
QString nomeEmpresa(const Contexto& c)
{
    return Texto(*c.tela.Q_Empresa, "NOME_EMPRESA");
}
// A fixed word; the unnamed Contexto parameter keeps the signature a Celula's text function has.
// The cambrio forms print it too, through kCambrioM and the shared kSelvinoInicioO.
QString selvino(const Contexto&)
{
    return QStringLiteral("SELVINO");
}
// Joins the prefix to the firm's text stored under a key; the selvino, cordane and tamberi
// versions differ in the key alone.
QString sifCambrio(const Contexto&)
{
    return QStringLiteral("S.I.F. ") + TextoFirma("sif_certificado_cambrio");
}
QString sifSelvino(const Contexto&)
{
    return QStringLiteral("S.I.F. ") + TextoFirma("sif_certificado_selvino");
}
QString sifCordane(const Contexto&)
{
    return QStringLiteral("S.I.F. ") + TextoFirma("sif_certificado_cordane");
}
QString sifTamberi(const Contexto&)
{
    return QStringLiteral("S.I.F. ") + TextoFirma("sif_certificado_tamberi");
}
QString tamberi(const Contexto&)
{
    return QStringLiteral("TAMBERI") + QStringLiteral(" - S.I.F.: ") + TextoFirma("sif_certificado_tamberi");
}
QString origemTamberi(const Contexto& c)
{
    // What was typed in the origin box wins; origem(c) answers for an empty box. The test is
    // isEmpty without trimming, so a box holding blanks counts as typed.
    const QString digitado = c.tela.edtEstabelecimentoOrigem->Text();
    return digitado.isEmpty() ? origem(c) : digitado;
}
// The three functions below take their part from this date, read from the record c.rel stands on
// when the cell prints.
QDate emissao(const Contexto& c)
{
    return c.rel.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime().date();
}
// Pads to two digits, so day 5 prints as "05" and day 12 stays "12".
QString diaEmissao(const Contexto& c)
{
    return QString::number(emissao(c).day()).rightJustified(2, QLatin1Char('0'));
}
QString mesEmissao(const Contexto& c)
{
    return MesExtenso(quint8(emissao(c).month()));
}
QString anoEmissao(const Contexto& c)
{
    return QString::number(emissao(c).year());
}

// ----- cambrio sanitary certificate: billing method "METODO_C" (M) and any other (O)

const Celula kCambrioM[] = {
    {23, 24, notas},
    {23, 44, serie},
    {23, 66, pesoTela},
    {23, 87, quantidadeTela},
    {23, 103, temperatura},
    {26, 31, pontoEmbarque},
    {26, 95, remetente},
    {28, 97, embarcador},
    {26, 37, cidadeEmpresa, kP17, dados1},
    {26, 103, nomeEmpresa, kP17, dados1},
    {27, 25, selvino},
    {27, 89, diversos, kP17, seDiversos},
    {27, 99, consignatarioPrimeiro, kP17, seNaoDiversos},
    {28, 47, sifCambrio, kP17, dados1},
    {28, 103, nomeEmpresa, kP17, dados1},
    {29, 28, transporteDados, kP17, dadosOutro},
    {29, 39, transporteDados, kP17, dados1},
    {29, 96, diversos, kP17, seDiversos},
    {29, 92, destino, kP17, seNaoDiversos},
    {30, 38, horaLacre},
    {30, 89, numeroLacre},
    {31, 79, vias},
    {34, 87, dia, kP10},
    {34, 97, mes, kP10},
    {34, 122, ano, kP10},
};

// The first and last cells of the cambrio and selvino blocks under any other billing method.
const Celula kSelvinoInicioO[] = {
    {23, 32, notas},
    {23, 60, serie},
    {23, 76, pesoTela},
    {23, 97, quantidadeTela},
    {23, 113, temperatura},
    {26, 37, cidadeEmpresa, kP17, dados1},
    {26, 103, nomeEmpresa, kP17, dados1},
    {27, 33, selvino},
};
// Closes both the cambrio and the selvino block when MetodoC() is false, so a position moved here
// shifts both forms.
const Celula kSelvinoFimO[] = {
    {30, 47, horaLacre}, {30, 100, numeroLacre}, {31, 87, vias}, {34, 94, dia, kP10}, {34, 106, mes, kP10}, {34, 135, ano, kP10},
};

// Goes between kSelvinoInicioO and kSelvinoFimO and holds what differs from the selvino form. On
// row 29 the transport data take column 35 under dadosOutro and column 39 under dados1.
const Celula kCambrioO[] = {
    {27, 103, diversos, kP17, seDiversos},
    {26, 95, consignatarioPrimeiro, kP17, seNaoDiversos},
    {28, 47, sifCambrio, kP17, dados1},
    {28, 103, nomeEmpresa, kP17, dados1},
    {29, 35, transporteDados, kP17, dadosOutro},
    {29, 39, transporteDados, kP17, dados1},
    {29, 96, destinoDiversos},
};

// ----- selvino transit guide

const Celula kSelvinoM[] = {
    {23, 25, notas},
    {23, 55, serie},
    {23, 71, pesoTela},
    {23, 92, quantidadeTela},
    {23, 107, temperatura},
    {24, 31, pontoEmbarque},
    {24, 95, remetente},
    {26, 97, embarcador},
    {26, 41, origem},
    {26, 37, cidadeEmpresa, kP17, dados1},
    {26, 103, nomeEmpresa, kP17, dados1},
    {25, 28, selvino},
    {25, 98, consignatarioDiversos},
    {28, 47, sifSelvino, kP17, dados1},
    {28, 103, nomeEmpresa, kP17, dados1},
    {27, 30, transporteDados, kP17, dadosOutro},
    {29, 39, transporteDados, kP17, dados1},
    {27, 92, destinoDiversos},
    {28, 40, horaLacre},
    {28, 96, numeroLacre},
    {29, 80, vias},
    {32, 25, cidadeVirgula24, kP10},
    {32, 77, dia, kP10},
    {32, 95, mes, kP10},
    {32, 126, ano, kP10},
};

// The selvino counterpart of kCambrioO, placed between the same two shared parts. The condition
// moves the transport data by row as well: row 28 under dadosOutro, row 29 under dados1.
const Celula kSelvinoO[] = {
    {27, 103, consignatarioDiversos},        {28, 47, sifSelvino, kP17, dados1},
    {28, 103, nomeEmpresa, kP17, dados1},    {28, 35, transporteDados, kP17, dadosOutro},
    {29, 39, transporteDados, kP17, dados1}, {27, 92, diversos, kP17, seDiversos},
    {29, 96, destino, kP17, seNaoDiversos},
};

// ----- cordane certificate and guide (no totals)

const Celula kCordane[] = {
    {38, 25, notas},
    {38, 83, serie},
    {38, 135, temperatura},
    {41, 34, pontoEmbarque},
    {41, 101, remetente},
    {42, 103, consignatarioDiversos},
    {43, 41, origem, kP17, dadosOutro},
    {43, 41, sifCordane, kP17, dados1},
    {43, 41, nomeEmpresa, kP17, dados1},
    {43, 100, embarcador},
    {44, 33, transporteDados},
    {44, 98, destinoDiversos},
    {45, 48, horaLacre},
    {46, 30, numeroLacre},
    {47, 99, vias},
    {51, 68, cidadeVirgula24, kP10},
    {51, 114, dia, kP10},
    {51, 125, mes, kP10},
    {51, 151, ano, kP10},
};

// ----- tamberi transit guide (the date of issue)

const Celula kTamberi[] = {
    {24, 25, notas},
    {24, 55, serie},
    {24, 71, pesoTela},
    {24, 89, quantidadeTela},
    {24, 107, temperatura},
    {27, 28, pontoEmbarque},
    {27, 88, remetente},
    {29, 90, embarcador},
    {29, 36, origemTamberi},
    {29, 37, cidadeEmpresa, kP17, dados1},
    {29, 103, nomeEmpresa, kP17, dados1},
    {28, 26, tamberi},
    {28, 90, consignatarioDiversos},
    {29, 47, sifTamberi, kP17, dados1},
    {29, 103, nomeEmpresa, kP17, dados1},
    {30, 27, transporteDados, kP17, dadosOutro},
    {30, 39, transporteDados, kP17, dados1},
    {30, 87, destinoDiversos},
    {31, 38, horaLacre},
    {31, 89, numeroLacre},
    {32, 78, vias},
    {35, 28, cidadeVirgula24, kP10},
    {35, 73, diaEmissao, kP10},
    {35, 96, mesEmissao, kP10},
    {35, 121, anoEmissao, kP10},
};

// The parts of a block in order, on ColunaBase.
void imprimeBloco(Tela& tela, std::initializer_list<std::span<const Celula>> partes)
{
    // A new Contexto is built from the screen, so totals and texts held in a Corrida's own
    // Contexto do not arrive here; what the cells need from the run must already be in the
    // screen's fields, where guarda puts it.
    Contexto c(tela);
    c.consignatario = tela.ConsignatarioPrimeiro;
    c.coluna = tela.ColunaBase;
    for (std::span<const Celula> celulas : partes)
        ImprimeCelulas(c, celulas);
}

}  // namespace

// Corrida calls this after each rel.Next(), so the Atual fields describe the row the query has
// moved to, not the one just printed. guarda runs before it, since the comparison needs the
// Primeiro fields filled.
void TF_Rel_Nota_Avulsa_Certificado_Inspecao::VerificaConsignatarioDestino()
{
    ConsignatarioAtual = Q_Relatorio->FieldByName(QStringLiteral("CONSIGNATARIO"))->AsString();
    DestinoAtual = Q_Relatorio->FieldByName(QStringLiteral("DESTINO"))->AsString();
    // Diversos is settled by the first call and then held; later calls refresh just the two Atual
    // fields.
    if (DiversosAvaliado)
        return;
    // Both must differ: first A for Santos against B for Santos leaves Diversos false, B for
    // Recife makes it true.
    Diversos = ConsignatarioPrimeiro != ConsignatarioAtual && DestinoPrimeiro != DestinoAtual;
    DiversosAvaliado = true;
}

QString TF_Rel_Nota_Avulsa_Certificado_Inspecao::TrocaQuebraLinhaPorEspaco(const QString& texto) const
{
    // The scan covers as many characters as the text has without its outer blanks and controls.
    QString resultado = texto;
    // Trimming can only shorten, so n never passes the end of resultado. Corrida hands in text
    // already through Apara, and there the scan reaches the last character.
    const qsizetype n = Apara(texto).size();
    // One blank replaces one character, so the length stays as sliced: a carriage return and line
    // feed pair becomes two blanks.
    for (qsizetype i = 0; i < n; ++i)
        if (resultado.at(i) == QLatin1Char('\r') || resultado.at(i) == QLatin1Char('\n'))
            resultado[i] = QLatin1Char(' ');
    return resultado;
}

namespace tavro::printing::certificates {

void ImprimeRodapeCertificadoCambrio(Tela& tela)
{
    // METODO_C has a full table with its own positions; any other method assembles three parts,
    // printed in the order listed.
    if (MetodoC())
        imprimeBloco(tela, {kCambrioM});
    else
        imprimeBloco(tela, {kSelvinoInicioO, kCambrioO, kSelvinoFimO});
}

void ImprimeRodapeGuiaSelvino(Tela& tela)
{
    if (MetodoC())
        imprimeBloco(tela, {kSelvinoM});
    else
        imprimeBloco(tela, {kSelvinoInicioO, kSelvinoO, kSelvinoFimO});
}

void ImprimeRodapeCertificadoCordane(Tela& tela)
{
    imprimeBloco(tela, {kCordane});
}

// Prints the same table as the certificate, so a change to kCordane shows in both forms. Breaks
// within the observations call this one for either form.
void ImprimeRodapeGuiaCordane(Tela& tela)
{
    imprimeBloco(tela, {kCordane});
}

void ImprimeRodapeGuiaTamberi(Tela& tela)
{
    // One table serves whatever MetodoC() says; the day, month and year cells come from
    // DATA_EMISSAO.
    imprimeBloco(tela, {kTamberi});
}

}  // namespace tavro::printing::certificates
