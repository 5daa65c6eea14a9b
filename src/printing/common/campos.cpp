/*
 * Turns tables of cells into text on the report component. Printing a table makes each cell's text
 * from the dataset's current row and sends it to the cell's row and column; nothing here moves the
 * dataset, so the caller must have it on the right row. A table can first be passed through a
 * shift, which yields a moved copy and leaves the first form's table as it was. Moved copies that
 * spans must point at are owned by a holder that has to outlive them.
 */
#include "printing/common/campos.h"

#include "frame/rotinas.h"
#include "frame/u_tavro.h"
#include "platform/db/dataset.h"
#include "platform/format/format_float.h"
#include "platform/report/rdprint.h"

namespace tavro::printing {

void ImprimeEm(TRDprint& rd, Pos p, const QString& texto, int atributo)
{
    if (atributo)
        rd.ImpF(p.linha, p.coluna, texto, atributo);
    else
        rd.Imp(p.linha, p.coluna, texto);
}

void ImprimeRodapeCliente(TRDprint& rd, const TDataSet& nota, int linha, int colunaCliente, int colunaValor)
{
    // The cut falls on label and name together: "Cliente: " takes 9 of the 60 characters, which
    // leaves 51 for the name.
    rd.Imp(linha, colunaCliente, (QStringLiteral("Cliente: ") + Texto(nota, "NOME_CLIENTE")).left(60));
    rd.Imp(linha, colunaValor, QStringLiteral("Valor Total: ") + Mascara(kValor, Valor(nota, "VALOR_TOTAL")));
}

QString Texto(const TDataSet& ds, const char* campo)
{
    return ds.FieldByName(QString::fromLatin1(campo))->AsString();
}

double Valor(const TDataSet& ds, const char* campo)
{
    return ds.FieldByName(QString::fromLatin1(campo))->AsFloat();
}

QString Mascara(const char* mascara, double valor)
{
    return FormatFloat(QString::fromLatin1(mascara), valor);
}

QString TextoCampo(const TDataSet& ds, const Campo& c)
{
    // A mask makes the field be read as a number; without one its text is taken, so a masked cell
    // needs a numeric field.
    QString texto = c.mascara ? Mascara(c.mascara, Valor(ds, c.campo)) : Texto(ds, c.campo);
    // The cut comes before the padding, so corte limits the field's own characters and largura can
    // still widen the result.
    if (c.corte > 0)
        texto = texto.left(c.corte);
    // Cleaning comes before justifying, so the width is measured on the text that will really be
    // printed.
    if (!c.comoGravado)
        texto = LimpaTextoImpressao(texto);
    // The width counts only when an adjustment is named. With kValor, 10 and Preenche, 1234.5
    // becomes eight characters and gets two blanks in front.
    switch (c.ajuste) {
    case Ajuste::Nenhum: break;
    case Ajuste::Preenche: texto = PreencheEsquerda(nullptr, texto, c.largura); break;
    case Ajuste::Direita: texto = AlinhaDireita(texto, c.largura); break;
    case Ajuste::Esquerda: texto = AlinhaEsquerda(texto, c.largura); break;
    }
    return texto;
}

std::vector<Campo> Junta(std::initializer_list<std::span<const Campo>> tabelas)
{
    std::vector<Campo> r;
    // The cells are copied, so the result does not need the tables' arrays, but its field names
    // and masks are still pointers to the same strings.
    for (std::span<const Campo> t : tabelas)
        r.insert(r.end(), t.begin(), t.end());
    return r;
}

void ImprimeCampos(TRDprint& rd, const TDataSet& ds, std::span<const Campo> campos, int linhaBanda)
{
    for (const Campo& c : campos) {
        // Row 0 stands for the band row. linhaBanda is itself 0 by default, so a table with such
        // cells must be printed with a row given.
        const int linha = c.linha == 0 ? linhaBanda : c.linha;
        const QString texto = TextoCampo(ds, c);
        if (c.atributo)
            rd.ImpF(linha, c.coluna, texto, c.atributo);
        else
            rd.Imp(linha, c.coluna, texto);
    }
}

void ImprimeFixos(TRDprint& rd, std::span<const TextoFixo> textos)
{
    for (const TextoFixo& t : textos)
        ImprimeEm(rd, {t.linha, t.coluna}, QString::fromLatin1(t.texto), t.atributo);
}

int Deslocamento::l(int linha) const
{
    const auto i = linhas.find(linha);
    return i == linhas.end() ? linha : i->second;
}

Pos Deslocamento::p(Pos pos) const
{
    // The column is looked up by the first form's row, not the moved one. With row 15 going to 18
    // and (15, 2) to column 5, the cell (15, 2) lands on (18, 5) and (15, 151) on (18, 151).
    const auto i = colunas.find({pos.linha, pos.coluna});
    return {l(pos.linha), i == colunas.end() ? pos.coluna : i->second};
}

// The cells (Campo or TextoFixo) at the places the shift gives.
template <class Celula> static std::vector<Celula> Deslocadas(const Deslocamento& d, std::span<const Celula> mapa)
{
    std::vector<Celula> r(mapa.begin(), mapa.end());
    for (Celula& c : r) {
        // Each cell is looked up once, from its original place, so shifts do not chain: with 15 to
        // 17 and 17 to 19, a cell of row 15 ends on 17.
        const Pos pos = d.p({c.linha, c.coluna});
        c.linha = pos.linha;
        c.coluna = pos.coluna;
    }
    return r;
}

std::vector<Campo> Deslocamento::campos(std::span<const Campo> mapa) const
{
    return Deslocadas(*this, mapa);
}

Campo Deslocamento::campo(Campo c) const
{
    // The span covers the parameter itself as a table of one, and the moved cell is copied out
    // before the temporary vector goes.
    return Deslocadas(*this, std::span<const Campo>(&c, 1)).front();
}

std::vector<TextoFixo> Deslocamento::textos(std::span<const TextoFixo> mapa) const
{
    return Deslocadas(*this, mapa);
}

std::span<const Campo> TabelasDeslocadas::campos(std::span<const Campo> tabela)
{
    // Adding at the end of a deque leaves its existing elements where they are, so spans given
    // earlier stay valid. Each call stores a new table, even for one already moved.
    return m_campos.emplace_back(m_deslocamento.campos(tabela));
}

std::span<const TextoFixo> TabelasDeslocadas::textos(std::span<const TextoFixo> tabela)
{
    return m_textos.emplace_back(m_deslocamento.textos(tabela));
}

}  // namespace tavro::printing
