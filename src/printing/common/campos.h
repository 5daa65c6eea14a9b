#pragma once
// The cells of a form's page map, shared by every print family: a layout states its fields as
// tables of Campo and prints them on the report component.

#include <QString>
#include <deque>
#include <initializer_list>
#include <map>
#include <span>
#include <utility>
#include <vector>

class TDataSet;
class TRDprint;

namespace tavro::printing {

enum class Ajuste {
    Nenhum,
    Preenche,  // blanks on the left to the width, text unchanged (PreencheEsquerda)
    Direita,   // AlinhaDireita
    Esquerda,  // AlinhaEsquerda
};

// The money mask of the forms' values and totals: thousands by dots, two decimals ("1.234,56").
inline constexpr const char* kValor = "###,###,##0.00";

// One field of a form: where it stands and how its value is written.
struct Campo {
    int linha;  // 0: the row given when the cells are printed (a band row)
    int coluna;
    const char* campo;              // the dataset's field
    const char* mascara = nullptr;  // FormatFloat mask, nullptr for the field's text
    int largura = 0;
    Ajuste ajuste = Ajuste::Nenhum;
    int corte = 0;             // keep the first N characters (0: all)
    int atributo = 0;          // attribute bits of the report component
    bool comoGravado = false;  // the text as stored, not cleaned for the printer
};

// The field's text as the cell prints it: mask or text, cut, cleaned (unless comoGravado), justified.
QString TextoCampo(const TDataSet& ds, const Campo& campo);
// The cells of the tables one after the other.
std::vector<Campo> Junta(std::initializer_list<std::span<const Campo>> tabelas);
// Prints the cells; cells of row 0 go to linhaBanda.
void ImprimeCampos(TRDprint& rd, const TDataSet& ds, std::span<const Campo> campos, int linhaBanda = 0);

// A row and column of a form.
struct Pos {
    int linha;
    int coluna;
};

// A text at a fixed place of the form.
struct TextoFixo {
    int linha;
    int coluna;
    const char* texto;
    int atributo = 0;
};
void ImprimeFixos(TRDprint& rd, std::span<const TextoFixo> textos);

// A form printed on another firm's form of the same blocks at other rows and columns: the rows
// and the (row, column) cells that move, everything else where the first form has it.
struct Deslocamento {
    std::map<int, int> linhas;                   // the first form's row -> this form's row
    std::map<std::pair<int, int>, int> colunas;  // the first form's (row, column) -> this form's column

    int l(int linha) const;
    Pos p(Pos pos) const;
    Campo campo(Campo c) const;
    std::vector<Campo> campos(std::span<const Campo> mapa) const;
    std::vector<TextoFixo> textos(std::span<const TextoFixo> mapa) const;
};

// The tables of a map moved by a shift, each kept as long as the holder: a moved map of spans
// points at them.
class TabelasDeslocadas {
public:
    explicit TabelasDeslocadas(Deslocamento d) : m_deslocamento(std::move(d)) {}
    TabelasDeslocadas(const TabelasDeslocadas&) = delete;
    TabelasDeslocadas& operator=(const TabelasDeslocadas&) = delete;

    const Deslocamento& deslocamento() const { return m_deslocamento; }
    std::span<const Campo> campos(std::span<const Campo> tabela);
    std::span<const TextoFixo> textos(std::span<const TextoFixo> tabela);

private:
    Deslocamento m_deslocamento;
    std::deque<std::vector<Campo>> m_campos;
    std::deque<std::vector<TextoFixo>> m_textos;
};

// A map of spans moved by a shift, with the tables it points at; desloca builds it from its
// tables moved.
template <class Mapa> class MapaDeslocado : TabelasDeslocadas {
public:
    MapaDeslocado(Deslocamento d, Mapa (*desloca)(TabelasDeslocadas& tabelas))
        : TabelasDeslocadas(std::move(d)), m_mapa(desloca(*this))
    {
    }
    const Mapa& mapa() const { return m_mapa; }

private:
    Mapa m_mapa;
};

// Prints at the position, with the attribute bits when not 0.
void ImprimeEm(TRDprint& rd, Pos p, const QString& texto, int atributo = 0);
// A note's stub: "Cliente: " and the customer's name cut to 60 characters, and "Valor Total: ".
void ImprimeRodapeCliente(TRDprint& rd, const TDataSet& nota, int linha, int colunaCliente, int colunaValor);

QString Texto(const TDataSet& ds, const char* campo);
double Valor(const TDataSet& ds, const char* campo);
QString Mascara(const char* mascara, double valor);

}  // namespace tavro::printing
