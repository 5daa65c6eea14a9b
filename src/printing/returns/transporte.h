#pragma once
// The carry-over of the return forms that continue their items on further pages: the running
// total, the carried-forward and brought-forward lines, the carry flag that waits while the total
// is not positive, the page labels and the asterisk fills of the boxes a continued page leaves.

#include "printing/returns/corrida_devolucoes.h"

#include <QString>
#include <span>

class TRDprint;

namespace tavro::printing::returns {

// A carry-over line: its text at the column, the running total after it (colunaValor 0) or at its
// own column padded to the width.
struct LinhaTransporte {
    int coluna;
    const char* texto;
    const char* mascara;
    int colunaValor = 0;
    int largura = 0;
};

class Transporte {
public:
    Transporte(LinhaTransporte trazida, LinhaTransporte levada) : m_trazida(trazida), m_levada(levada) {}
    // Adds a printed row's value to the running total.
    void soma(double valor) { m_total += valor; }
    // The brought-forward line at the line when a carry waits and the total is positive; true when
    // it was printed (the row then goes one line lower).
    bool traz(TRDprint& rd, int linha);
    // The carried-forward line at the line; the carry then waits for the next page. Returns the
    // number of the page that ends.
    int leva(TRDprint& rd, int linha);

    double total() const { return m_total; }
    bool trouxe() const { return m_trouxe; }
    int folha() const { return m_folha; }

private:
    void imprime(TRDprint& rd, int linha, const LinhaTransporte& l) const;

    LinhaTransporte m_trazida;
    LinhaTransporte m_levada;
    double m_total = 0;     // T
    bool m_espera = false;  // C
    bool m_trouxe = false;  // B (not cleared at a new page)
    int m_folha = 0;        // F, the pages carried over
};

}  // namespace tavro::printing::returns
