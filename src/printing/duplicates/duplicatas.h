#pragma once
// Duplicates (trade bills) of the invoiced-notes screen: the steps every member shares, and the
// run of the members written as ESC/P text for the printer device.
//
// The text run: every duplicate is 36 lines (the first starts with ESC SI), a closing line holds
// ESC DC2, lines end in CR LF, the text is Windows-1252. The lines go to a new private file in the
// temporary folder, which is sent unchanged to the printer of the port "PRN" and removed. Only
// once the device took it are its notes told to the receiver of refusals (Saiu) and the titles
// marked 'I' (from 'G' only), in one transaction; a failure marks nothing. A selected note of which no row came writes no page and goes to the receiver of
// refusals (SemPagina); a run of no rows sends nothing to the printer.

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class TDataSet;
class TF_Nota_Faturada;

namespace tavro::printing::duplicatas {

// The rows of Q_Impressao_Duplicata: SQLBaseDuplicata with the keys under CHAVE 0 and the order by
// note; when none comes and the current load has marchant orders, the replacement statement takes
// the place of SQLBaseDuplicata (for this and later runs on the screen) and the rows are read again.
void AbreDuplicatas(TF_Nota_Faturada& tela);

// The amount in words of the duplicate into ValorExtenso, and ExtensoLinha1 to 3: its characters 1
// to 90, 91 to 180 and 181 to 270.
void Extenso(TF_Nota_Faturada& tela, double valor);
// The report duplicates' words: ValorExtenso is the words, a blank and 135 "*", trimmed; the pieces
// its characters 1 to 43, 44 to 86 and 87 to 129.
void ExtensoAsteriscos(TF_Nota_Faturada& tela, double valor);
// Whether the current load of Q_Nota_Fiscal has marchant orders (Q_VerificaMarchant).
bool TemMarchant(TF_Nota_Faturada& tela);
// Tells the receiver of refusals each selected note (CHAVE 0) not among `notas`, the notes of which
// a row came: the run writes no page for it (SemPagina).
void NomeiaSemDuplicata(const QList<double>& notas);
// The titles marked printed ('I', from 'G' only), together, in a transaction of their own.
void MarcaImpressas(const QList<double>& titulos);
// The row's CGC through FormataCNPJ when Tipo_Pessoa is "J", else FormataCPF; a CGC without any
// digit as stored (the formatting would end the run).
QString DocumentoCliente(const TDataSet& titulo);
// ExtensoLinha1 to 3 from ValorExtenso.
void DivideExtenso(TF_Nota_Faturada& tela);
// The letters a to z raised; every other character as it is.
QString Maiusculas(const QString& texto);
// The text followed by blanks up to the width, then cut to exactly that width.
QString AjustaLargura(const QString& texto, int largura);

// What a piece of a text line holds.
enum class Conteudo {
    Texto,     // the field's text as stored
    Aparado,   // the field's text without leading and trailing blanks
    Ajustado,  // AjustaLargura of the trimmed field's text
    Data,      // the field's date, "dd/mm/yyyy"
    Nota,      // the field with the mask "000000"
    Valor,     // the field with the mask kValor
    Literal,   // the text in campo
    Extenso1,  // ExtensoLinha1 in capitals
    Extenso2,
    Extenso3,
};

// A count of blanks, then a content.
struct Peca {
    int brancos;
    Conteudo conteudo;
    const char* campo = nullptr;
    int largura = 0;
};

// One of the 36 lines of a duplicate; lines not listed are empty (line 1 is always ESC SI).
struct LinhaTexto {
    int linha;
    std::vector<Peca> pecas;
};

struct FormaTexto {
    const std::vector<LinhaTexto>* linhas;
    // Puts the rows in Q_Impressao_Duplicata; nullptr: AbreDuplicatas.
    void (*abre)(TF_Nota_Faturada& tela);
    bool marca;  // the printed titles are marked 'I'
};

// The text run on the screen the host's reference points to.
void ImprimeDuplicatasTexto(TF_Nota_Faturada** tela, const FormaTexto& forma);

}  // namespace tavro::printing::duplicatas

void impressao_duplicata_novacor(TF_Nota_Faturada** tela);
void impressao_duplicata_cambrio(TF_Nota_Faturada** tela);
void impressao_duplicata_valdrinense(TF_Nota_Faturada** tela);
void impressao_duplicata_pradelo(TF_Nota_Faturada** tela);
void impressao_duplicata_lisardo(TF_Nota_Faturada** tela);
