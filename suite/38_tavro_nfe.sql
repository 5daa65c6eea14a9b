-- Schema tavro_nfe: the electronic-invoice records of the notes.
CREATE TABLE IF NOT EXISTS tavro_nfe.nota_fiscal (
    id_nota_fiscal numeric(12) NOT NULL,
    CONSTRAINT pk_nota_fiscal PRIMARY KEY (id_nota_fiscal)
);
ALTER TABLE tavro_nfe.nota_fiscal ADD COLUMN IF NOT EXISTS situacao char(1);
